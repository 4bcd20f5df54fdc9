#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/animation/animationdialog.h"
#include "dialogs/character/characterdialog.h"
#include "dialogs/clickzone/clickzonedialog.h"
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "dialogs/longtext/longtextdialog.h"
#include "dialogs/panorama/panoramadialog.h"
#include "dialogs/picture/picturedialog.h"
#include "dialogs/sound/sounddialog.h"
#include "dialogs/text/textdialog.h"
#include "dialogs/variables/variablesdialog.h"
#include "dialogs/video/videodialog.h"
#include "workspace/document/kindfields.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>
#include <type_traits>

namespace stelvane::testing {
namespace {

// A kind's dialog with its checks passed and its composing steps reachable, so that the
// composing is seen whatever the controls hold.
template <typename Form> struct Composing : Form {
    using Form::Form;
    std::optional<typename Form::Refusal> check() override { return std::nullopt; }
    using Form::base_;
    using Form::composeChecked;
    using Form::composeFields;
};

// Every field of the record but its cell.
const RecordField kEveryField[] = {
    &ElementRecord::Effect,       &ElementRecord::Content,      &ElementRecord::AppearMode,
    &ElementRecord::Left,         &ElementRecord::Top,          &ElementRecord::Width,
    &ElementRecord::Height,       &ElementRecord::ActionKind,   &ElementRecord::ActionParam1,
    &ElementRecord::ActionParam2, &ElementRecord::Duration,     &ElementRecord::Wait,
    &ElementRecord::Colour1,      &ElementRecord::AfterClick,   &ElementRecord::AutoHide,
    &ElementRecord::ExtraFlag,    &ElementRecord::InBackground, &ElementRecord::Colour2,
    &ElementRecord::FontName,     &ElementRecord::FontStyle,    &ElementRecord::FontSize,
    &ElementRecord::Extra1,       &ElementRecord::Extra2,       &ElementRecord::Extra3,
    &ElementRecord::HoverPicture, &ElementRecord::HoverAction,  &ElementRecord::HoverParam1,
    &ElementRecord::HoverParam2,  &ElementRecord::RestoreOnExit,
};

// The field holds a value that neither a blank nor a dialog gives it.
void Mark(ElementRecord& record, const RecordField& field) {
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) record.*member = "mark";
            else record.*member = Value(4242);
        },
        field);
}
bool IsMarked(const ElementRecord& record, const RecordField& field) {
    ElementRecord marked = record;
    Mark(marked, field);
    return marked == record;
}
bool IsBlank(const ElementRecord& record, const UnusedField& unused) {
    ElementRecord blank = record;
    BlankField(blank, unused);
    return blank == record;
}

struct UnusedFieldsTest : DialogFixture {
    // The dialog of the cell at column 1, `row`, a new element whose edits all hold a
    // number, with every choice as proposed (`toggled` false) or every check box turned
    // and the last choice of each group taken: the composing paths of both sides.
    template <typename Form> std::unique_ptr<Composing<Form>> open(int row, bool toggled) {
        openPage({});
        onCell(1, row, false);
        auto form = std::make_unique<Composing<Form>>(ws, subject());
        form->activate();
        for (QLineEdit* edit : form->template findChildren<QLineEdit*>())
            if (edit->text().isEmpty()) edit->setText("1");
        if (toggled) {
            for (QCheckBox* c : form->template findChildren<QCheckBox*>()) c->setChecked(!c->isChecked());
            for (QRadioButton* r : form->template findChildren<QRadioButton*>()) r->setChecked(true);
        }
        return form;
    }

    // No field the kind's dialog composes is listed unused (the blanking before it would
    // only hide that the list is wrong). And an element edited from a record whose every
    // field holds a value keeps none of them: each field is composed or blank, but for
    // `kept`, a field the kind keeps as stored.
    template <typename Form> void expectComposesNoUnusedField(int row, std::vector<RecordField> kept = {}) {
        const auto unused = UnusedFieldsOf(kindOfRow(row));
        for (const bool toggled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "row " << row << (toggled ? ", choices turned" : ""));
            auto form = open<Form>(row, toggled);
            ElementRecord composed;
            composed.Row = row;
            for (const UnusedField& u : unused) Mark(composed, u.field);
            form->composeFields(composed);
            for (std::size_t k = 0; k < unused.size(); ++k)
                EXPECT_TRUE(IsMarked(composed, unused[k].field)) << "its unused field " << k << " is composed";

            for (const RecordField& field : kEveryField) Mark(form->base_, field);
            const std::optional<ElementRecord> stored = form->composeChecked();
            ASSERT_TRUE(stored);
            for (std::size_t k = 0; k < std::size(kEveryField); ++k) {
                if (std::find(kept.begin(), kept.end(), kEveryField[k]) != kept.end()) continue;
                EXPECT_FALSE(IsMarked(*stored, kEveryField[k])) << "field " << k << " is kept as stored";
            }
            for (std::size_t k = 0; k < unused.size(); ++k)
                EXPECT_TRUE(IsBlank(*stored, unused[k])) << "its unused field " << k << " is not blank";
        }
    }
};

TEST_F(UnusedFieldsTest, NoDialogComposesAFieldItsKindListsUnusedNorKeepsAStoredOneItDoesNotCompose) {
    expectComposesNoUnusedField<SoundDialog>(kSoundRow);
    expectComposesNoUnusedField<VideoDialog>(kVideoRow);
    // A picture that is no gradient keeps the gradient kind it was stored with.
    expectComposesNoUnusedField<PictureDialog>(kBackgroundRow, {PictureFields<>::GradientKind});
    expectComposesNoUnusedField<PictureDialog>(rowsOf(ElementKind::Picture).first, {PictureFields<>::GradientKind});
    expectComposesNoUnusedField<CharacterDialog>(kCharacterRow);
    expectComposesNoUnusedField<PanoramaDialog>(kPanoramaRow);
    expectComposesNoUnusedField<AnimationDialog>(rowsOf(ElementKind::Animation).last);
    expectComposesNoUnusedField<TextDialog>(rowsOf(ElementKind::Text).first);
    expectComposesNoUnusedField<ClickZoneDialog>(rowsOf(ElementKind::ClickZone).first);
    expectComposesNoUnusedField<KeywordIndexDialog>(kKeywordIndexRow);
    expectComposesNoUnusedField<LongTextDialog>(kLongTextRow);
    expectComposesNoUnusedField<VariablesDialog>(kVariablesRow);
}

// A panorama that came to use Extra2 (listed unused) keeps what it composed there: the
// unused fields are blanked before the composing, never after it.
struct PanoramaUsingExtra2 : Composing<PanoramaDialog> {
    using Composing::Composing;
    void composeFields(ElementRecord& record) override {
        PanoramaDialog::composeFields(record);
        record.Extra2 = 7;
    }
};

TEST_F(UnusedFieldsTest, AFieldComposedOnTopOfAnUnusedOneKeepsWhatWasComposed) {
    const auto unused = UnusedFieldsOf(ElementKind::Panorama);
    ASSERT_TRUE(std::any_of(unused.begin(), unused.end(), [](const UnusedField& u) {
        return u.field == RecordField{&ElementRecord::Extra2};
    })) << "the test needs a field the panorama lists unused";
    openPage({});
    onCell(1, kPanoramaRow, false);
    PanoramaUsingExtra2 form(ws, subject());
    form.activate();
    for (QLineEdit* edit : {form.leftEdit, form.topEdit, form.widthEdit, form.heightEdit}) edit->setText("1");
    const std::optional<ElementRecord> stored = form.composeChecked();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Extra2, 7);
}

} // namespace
} // namespace stelvane::testing
