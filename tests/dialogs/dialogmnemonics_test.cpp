// Alt plus a mnemonic in a shown element dialog, offscreen: a label's letter gives its field
// the focus (a colour swatch then answers Space), a check box's letter ticks it, the
// captions set again while the dialog is open keep letters of their own, a choice that
// shows other controls and a dialog shown again leave no button unmarked while a letter of
// it is free, and a button that shows a value keeps its text.
#include "dialogs/animation/animationdialog.h"
#include "dialogs/character/characterdialog.h"
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "dialogs/panorama/panoramadialog.h"
#include "dialogs/picture/picturedialog.h"
#include "dialogfixture.h"
#include "shownmnemonics.h"
#include "workspace/services/languagefile.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace stelvane::testing {
namespace {

// The key Alt takes with the text's mnemonic (none when it has none).
Qt::Key mnemonicKey(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? Qt::Key_unknown : key[0].key();
}

QLabel* labelOf(QWidget& dialog, const QWidget& field) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == &field) return label;
    return nullptr;
}

struct DialogMnemonics : DialogFixture {
    DialogMnemonics() {
        ws.language.Name = "FRENCH";
        EXPECT_TRUE(LoadLanguageTexts(ws));
        openPage({});
    }

    // Shows the dialog as the active window, so that its shortcuts answer.
    void showActive(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 30000));
    }
};

TEST_F(DialogMnemonics, AltWithALabelsLetterFocusesItsFieldAndACheckBoxsTicksIt) {
    onCell(3, 25, false);
    PanoramaDialog form(ws, subject());
    showActive(form);

    QLabel* delay = labelOf(form, *form.delayEdit);
    ASSERT_NE(delay, nullptr);
    const Qt::Key toDelay = mnemonicKey(delay->text());
    ASSERT_NE(toDelay, Qt::Key_unknown) << delay->text().toStdString();
    form.repeatEdit->setFocus();
    QTest::keyClick(&form, toDelay, Qt::AltModifier);
    EXPECT_TRUE(form.delayEdit->hasFocus());

    const Qt::Key toTour = mnemonicKey(form.fullTourCheck->text());
    ASSERT_NE(toTour, Qt::Key_unknown) << form.fullTourCheck->text().toStdString();
    const bool ticked = form.fullTourCheck->isChecked();
    QTest::keyClick(&form, toTour, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.fullTourCheck->isChecked() != ticked; }, 30000));
}

TEST_F(DialogMnemonics, AColourSwatchReachedByItsLabelAsksForAColourOnSpace) {
    onCell(3, 60, false);
    KeywordIndexDialog form(ws, subject());
    showActive(form);
    QLabel* background = labelOf(form, *form.backgroundColourSwatch);
    ASSERT_NE(background, nullptr);
    QTest::keyClick(&form, mnemonicKey(background->text()), Qt::AltModifier);
    ASSERT_TRUE(form.backgroundColourSwatch->hasFocus());
    prompts.expectColour(0x00FF00);
    QTest::keyClick(form.backgroundColourSwatch, Qt::Key_Space);
    EXPECT_TRUE(prompts.allAnswered());
    EXPECT_EQ(ws.dialogs.Colour2, 0x00FF00);
}

TEST_F(DialogMnemonics, CaptionsSetAgainWhileOpenKeepDistinctLetters) {
    onCell(3, 25, false);
    PanoramaDialog form(ws, subject());
    showActive(form);
    // What the positioning protocol does when the editor kept a change.
    form.activate();

    for (const char* retitled : {"fileRadio", "markerChoice"}) {
        const auto* button = form.findChild<QAbstractButton*>(retitled);
        ASSERT_NE(button, nullptr) << retitled;
        EXPECT_NE(mnemonicKey(button->text()), Qt::Key_unknown) << button->text().toStdString();
    }
    QSet<int> keys;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const Qt::Key key = mnemonicKey(button->text());
        if (!button->isVisibleTo(&form) || key == Qt::Key_unknown) continue;
        EXPECT_FALSE(keys.contains(key)) << button->text().toStdString() << " shares its letter";
        keys.insert(key);
    }
}

// The texts of the dialog's labels and buttons, in the order of its children.
QStringList captions(QWidget& dialog) {
    QStringList texts;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    }
    return texts;
}

// The marker chosen (the file's fields hidden), then each action kind in turn (each shows
// its own fields and buttons), then the dialog closed and shown again: every time, the
// shown controls have the letters the hidden ones held. A dialog shown only once in the
// last state gives the same letters as the one that went through them all.
TEST_F(DialogMnemonics, ChoicesThatShowOtherControlsAndAReopeningLeaveNoButtonWithoutALetter) {
    const std::pair<int, std::function<std::unique_ptr<ElementDialog>()>> dialogs[] = {
        {5, [this] { return std::make_unique<PictureDialog>(ws, subject()); }},
        {24, [this] { return std::make_unique<CharacterDialog>(ws, subject()); }},
        {26, [this] { return std::make_unique<AnimationDialog>(ws, subject()); }},
    };
    for (const auto& [row, make] : dialogs) {
        onCell(3, row, false);
        const auto lastState = [](ElementDialog& form) {
            form.findChild<QRadioButton*>("markerChoice")->click();
            auto* action = form.findChild<QComboBox*>("actionCombo");
            action->setCurrentIndex(action->count() - 1);
        };
        const std::unique_ptr<ElementDialog> form = make();
        const std::string where = form->metaObject()->className();
        form->activate();
        form->show();
        ExpectMnemonicsShown(*form, where + " opened");
        form->findChild<QRadioButton*>("markerChoice")->click();
        ExpectMnemonicsShown(*form, where + " on the marker");
        auto* action = form->findChild<QComboBox*>("actionCombo");
        for (int k = 0; k < action->count(); ++k) {
            action->setCurrentIndex(k);
            ExpectMnemonicsShown(*form, where + " with the action " + action->currentText().toStdString());
        }
        lastState(*form);
        const QStringList beforeClosing = captions(*form);
        form->hide();
        form->show();
        ExpectMnemonicsShown(*form, where + " shown again");
        EXPECT_EQ(captions(*form), beforeClosing) << where;

        const std::unique_ptr<ElementDialog> once = make();
        once->activate();
        lastState(*once);
        once->show();
        EXPECT_EQ(captions(*once), beforeClosing) << where;
    }
}

// The French picture dialog has more controls than letters: OK, Cancel and Help, which
// Enter, Esc and F1 press, are the ones to go without, never a choice of the page.
TEST_F(DialogMnemonics, WhenLettersRunShortOkCancelAndHelpGoWithoutBeforeAnyChoice) {
    onCell(3, 5, false);
    PictureDialog form(ws, subject());
    form.activate();
    form.show();
    ExpectMnemonicsShown(form, "the picture dialog");
    for (const char* choice : {"fileRadio", "gradientRadio", "plainColourRadio", "markerChoice",
                               "hideOnChangeCheck", "inBackgroundCheck", "positionButton"}) {
        const auto* button = form.findChild<QAbstractButton*>(choice);
        ASSERT_NE(button, nullptr) << choice;
        EXPECT_NE(mnemonicKey(button->text()), Qt::Key_unknown) << choice << ": " << button->text().toStdString();
    }
    // With letters to spare, OK keeps its own.
    ws.language.Name = "ENGLISH";
    ASSERT_TRUE(LoadLanguageTexts(ws));
    PictureDialog english(ws, subject());
    english.activate();
    english.show();
    EXPECT_EQ(mnemonicKey(english.okButton->text()), Qt::Key_O) << english.okButton->text().toStdString();
}

TEST_F(DialogMnemonics, ButtonsShowingAValueKeepTheirTextAsItStands) {
    onCell(3, 60, false);
    KeywordIndexDialog form(ws, subject());
    form.show();
    // OK reads the font back from these buttons.
    for (QPushButton* value : {form.fontLabel, form.styleLabel, form.sizeLabel})
        EXPECT_FALSE(value->text().contains('&')) << value->text().toStdString();
    EXPECT_NE(mnemonicKey(form.markerChoice->text()), Qt::Key_unknown) << "the others are marked";
}

} // namespace
} // namespace stelvane::testing
