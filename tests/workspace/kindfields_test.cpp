/*
 * Checks the typed views over ElementRecord, whose members serve different purposes depending on
 * the kind of element. The arrival point is tested for its conversion between numbers and text,
 * first from hand-written texts and then through the setter and the record's encoded bytes. The
 * last test goes through a table of kinds, fills the fields each view names, blanks the unused
 * ones and compares. The record's Row is what ties it to a kind, so it is set before the blanking.
 */
#include "workspace/document/kindfields.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace stelvane;

// The arrival point is kept as the two texts the dialog's fields held, typed by hand: the
// editor places the element at each text's leading whole number, 0 where there is none.
TEST(KindFields, ArrivalPointIsTheLeadingWholeNumberOfEachText) {
    struct Case {
        const char* left;
        const char* top;
        ArrivalPoint expected;
    };
    // Leading spaces and a sign are accepted, and reading stops at the first character that cannot
    // continue the number: "30px" gives 30, while "12.9" and "3,5" are cut to 12 and 3, not
    // rounded.
    const Case cases[] = {
        {"120", "45", {120, 45}},
        {"-15", "+8", {-15, 8}},
        {" 7", "30px", {7, 30}},
        {"12.9", "3,5", {12, 3}},
        {"", "abc", {0, 0}},
    };
    for (const Case& c : cases) {
        ElementRecord r;
        r.Row = kCharacterRow;
        // Written through the raw members instead of the setter, which pins down where the point
        // is kept: left in FontName, top in FontStyle.
        r.FontName = c.left;
        r.FontStyle = c.top;
        // The const reference makes the view be deduced for a const record, so reading a point
        // must work without write access.
        const ElementRecord& stored = r;
        EXPECT_EQ(ArrivalFields{stored}.arrivalPoint(), c.expected) << c.left << " / " << c.top;
    }
}

// A point placed in the editor survives the record's bytes as texts the page reads back.
TEST(KindFields, ArrivalPointSetInTheEditorSurvivesTheStoredRecord) {
    ElementRecord r;
    r.Row = rowsOf(ElementKind::Animation).first;
    ArrivalFields{r}.setArrivalPoint({-3, 250});
    // The round trip through the bytes shows that the setter left plain text behind: -3 returns as
    // "-3", sign included and without padding.
    const ElementRecord read = ElementRecord::decode(r.encode());
    EXPECT_EQ(ArrivalFields{read}.arrivalPoint(), (ArrivalPoint{-3, 250}));
    EXPECT_EQ(ArrivalFields{read}.arrivalLeft(), "-3");
    EXPECT_EQ(ArrivalFields{read}.arrivalTop(), "250");
}

// The fields a kind lists unused and the fields its view names are apart: blanking the
// unused ones leaves every named field as it was (and the element's cell and content).
TEST(KindFields, BlankingAKindsUnusedFieldsLeavesTheFieldsItsViewNames) {
    struct Case {
        ElementKind kind;
        // Each entry is a variant holding a pointer to a member of ElementRecord, because the
        // named members differ in type. An empty list, as for ClickZone, leaves only the row,
        // column and content to be checked.
        std::vector<RecordField> named;
    };
    const Case cases[] = {
        {ElementKind::Sound,
         {MediaFields<>::StartOption, MediaFields<>::ClipStart, MediaFields<>::ClipEnd,
          MediaFields<>::LeavesOnChange, SoundFields<>::Loops}},
        {ElementKind::Video,
         {MediaFields<>::StartOption, MediaFields<>::ClipStart, MediaFields<>::ClipEnd,
          MediaFields<>::LeavesOnChange, VideoFields<>::Player, VideoFields<>::EffectPath,
          VideoFields<>::HidesAtEnd}},
        {ElementKind::Background,
         {PictureFields<>::Colour, PictureFields<>::GradientEnd, PictureFields<>::GradientKind,
          PictureFields<>::EffectPath}},
        {ElementKind::Picture,
         {PictureFields<>::Colour, PictureFields<>::GradientEnd, PictureFields<>::GradientKind,
          PictureFields<>::EffectPath}},
        {ElementKind::Character,
         {ArrivalFields<>::ArrivalLeft, ArrivalFields<>::ArrivalTop, CharacterFields<>::Speed,
          CharacterFields<>::ArrowKeys, CharacterFields<>::MouseDrag}},
        {ElementKind::Panorama,
         {PanoramaFields<>::Direction, PanoramaFields<>::ScrollDelay, PanoramaFields<>::ScrollStep,
          PanoramaFields<>::Passes, PanoramaFields<>::FullTour, PanoramaFields<>::NaturalWidth,
          PanoramaFields<>::NaturalHeight}},
        {ElementKind::Animation,
         {ArrivalFields<>::ArrivalLeft, ArrivalFields<>::ArrivalTop, AnimationFields<>::Motion,
          AnimationFields<>::Pace, AnimationFields<>::Repeats, AnimationFields<>::FreePath}},
        {ElementKind::Text,
         {TextFields<>::Font, TextFields<>::Layout, TextFields<>::TextColour,
          TextFields<>::ShadowColour, TextFields<>::HoverColour, TextFields<>::EffectPath}},
        {ElementKind::ClickZone, {}},
        {ElementKind::KeywordIndex,
         {KeywordIndexFields<>::TextColour, KeywordIndexFields<>::BackgroundColour}},
        {ElementKind::LongText,
         {LongTextFields<>::Alignment, LongTextFields<>::TextColour,
          LongTextFields<>::BackgroundColour, LongTextFields<>::IsHtml,
          LongTextFields<>::ScrollArrows, LongTextFields<>::EffectPath}},
        {ElementKind::Variables, {VariablesFields<>::Program, VariablesFields<>::TextColour}},
    };
    for (const Case& c : cases) {
        const int row = rowsOf(c.kind).first;
        // Adds the row to any failure below, since all the kinds run through the same
        // expectations.
        SCOPED_TRACE(::testing::Message() << "row " << row);
        ElementRecord r;
        r.Row = row, r.Column = 3, r.Content = "a.bmp";
        // Fills the named fields first: a string field left empty would compare equal after
        // blanking even if it had been wiped. The member's own type picks the value, "kept" for a
        // string and 42 converted to the type for the rest.
        for (const RecordField& field : c.named) {
            std::visit(
                [&](auto member) {
                    using Value = std::remove_cvref_t<decltype(r.*member)>;
                    if constexpr (std::is_same_v<Value, std::string>) r.*member = "kept";
                    else r.*member = Value(42);
                },
                field);
        }
        // Only the copy is blanked, so r still holds the filled values for the comparison.
        ElementRecord blanked = r;
        BlankUnusedFields(blanked);
        EXPECT_EQ(blanked.Row, row);
        EXPECT_EQ(blanked.Column, 3);
        EXPECT_EQ(blanked.Content, "a.bmp");
        for (const RecordField& field : c.named)
            std::visit([&](auto member) { EXPECT_EQ(blanked.*member, r.*member); }, field);
    }
}
