#include "workspace/kindfields.h"

#include <gtest/gtest.h>

using namespace stelvane;

// The arrival point is kept as the two texts the dialog's fields held, typed by hand: the
// editor places the element at each text's leading whole number, 0 where there is none.
TEST(KindFields, ArrivalPointIsTheLeadingWholeNumberOfEachText) {
    struct Case {
        const char* left;
        const char* top;
        ArrivalPoint expected;
    };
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
        r.FontName = c.left;
        r.FontStyle = c.top;
        const ElementRecord& stored = r;
        EXPECT_EQ(ArrivalFields{stored}.arrivalPoint(), c.expected) << c.left << " / " << c.top;
    }
}

// A point placed in the editor survives the record's bytes as texts the page reads back.
TEST(KindFields, ArrivalPointSetInTheEditorSurvivesTheStoredRecord) {
    ElementRecord r;
    r.Row = rowsOf(ElementKind::Animation).first;
    ArrivalFields{r}.setArrivalPoint({-3, 250});
    const ElementRecord read = ElementRecord::decode(r.encode());
    EXPECT_EQ(ArrivalFields{read}.arrivalPoint(), (ArrivalPoint{-3, 250}));
    EXPECT_EQ(ArrivalFields{read}.arrivalLeft(), "-3");
    EXPECT_EQ(ArrivalFields{read}.arrivalTop(), "250");
}
