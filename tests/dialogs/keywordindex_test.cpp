/*
 * Runs the keyword index form against a scripted user and checks the element it writes to the
 * page. Each form test opens a page with openPage, writes the keyword list first if the preview
 * needs words, picks the cell with onCell, then hands run a lambda that plays the user and returns
 * the form's result. What the page then holds is compared whole with the record built by stored().
 * The shared font and colours in ws.dialogs feed a new element, so their values decide what is
 * expected. Answers to message boxes, choosers and nested forms must be queued in prompts before
 * the click or call that raises them.
 */
#include "dialogfixture.h"
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "rendering/textrendering.h"
#include "ui/keyworddialog.h"
#include "ui/keywordlistdialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane::testing {
namespace {

using Form = KeywordIndexDialog;

struct KeywordIndexDialogTest : DialogFixtureOf<Form> {
    KeywordIndexDialogTest() {
        QFont font("Arial", 14);
        font.setBold(true);
        ws.dialogs.CurrentFont = font;
        ws.dialogs.Colour1 = rgb(10, 20, 30);
        // Differs from the background stored() expects, so a new index that took the shared
        // background colour would fail the comparison.
        ws.dialogs.Colour2 = rgb(40, 50, 60);
    }
    // Passes the words on in the order given, empty ones included, so sorting and dropping blanks
    // is left to the form under test.
    void writeWords(const std::vector<std::string>& words) {
        std::vector<KeywordRecord> records;
        for (const std::string& w : words)
            records.push_back({w, "1", "1"});
        writeKeywords(ws.folders.keywordListPath(), records);
    }
    static std::vector<QString> preview(const Form& f) {
        std::vector<QString> items;
        for (int i = 0; i < f.previewCombo->count(); ++i)
            items.push_back(f.previewCombo->itemText(i));
        return items;
    }
    // The record expected from a new index in column 2, given the constructor's font and text
    // colour. The height is a parameter because it comes from the preview's size hint, which the
    // tests can read only while the form exists. The content tells the two kinds apart: T170 for
    // the index, T122 for the marker.
    ElementRecord stored(int height, const std::string& content = "T170") {
        ElementRecord r;
        r.Row = 60, r.Column = 2, r.Content = content;
        r.Left = 2, r.Top = 2, r.Width = 337, r.Height = height;
        // A new list takes the shared text colour on the pale yellow lists always had.
        r.Colour1 = rgb(10, 20, 30), r.Colour2 = rgb(0xF0, 0xF3, 0xB1);
        r.FontName = "Arial", r.FontStyle = "T131", r.FontSize = 14;
        r.AfterClick = "non", r.ExtraFlag = "non", r.AutoHide = "non", r.InBackground = "non";
        return r;
    }
};

TEST_F(KeywordIndexDialogTest, ANewIndexTakesTheSharedFontAndTextColourAndPreviewsTheKeywordsSorted) {
    openPage({});
    // Three words go in and two come out: the empty one is dropped, and "zeta", "alpha" are shown
    // as "alpha", "zeta".
    writeWords({"zeta", "", "alpha"});
    onCell(2, 60, false);
    int height = 0;
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T652");
                  EXPECT_EQ(preview(f), (std::vector<QString>{"alpha", "zeta"}));
                  EXPECT_EQ(f.leftEdit->text(), "2");
                  EXPECT_EQ(f.topEdit->text(), "2");
                  EXPECT_EQ(f.widthEdit->text(), "337");
                  EXPECT_TRUE(f.heightEdit->isReadOnly());
                  height = f.previewCombo->sizeHint().height();
                  EXPECT_EQ(f.heightEdit->text().toInt(), height);
                  EXPECT_EQ(f.fontLabel->text(), "Arial");
                  EXPECT_EQ(f.styleLabel->text(), "T131");
                  EXPECT_EQ(f.sizeLabel->text(), "14");
                  EXPECT_FALSE(f.actionCombo->isVisibleTo(&f)) << "no action fields";
                  EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{stored(height)}));
    EXPECT_EQ(cellLabel(), "T170");
}

TEST_F(KeywordIndexDialogTest, WithoutKeywordsThePreviewSaysSoAndTheMarkerStoresItsLookToo) {
    openPage({});
    onCell(2, 60, false);
    int height = 0;
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(preview(f), (std::vector<QString>{"T460"}));
                  // Read before the switch to the marker; the marker's record must still carry
                  // this height.
                  height = f.heightEdit->text().toInt();
                  f.markerChoice->click();
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{stored(height, "T122")}));
    EXPECT_EQ(fileSize(ws.folders.keywordListPath()), 0) << "the preview created the list empty";
}

// Each record sits in its own column and goes through a page of its own. All fields must survive
// being loaded into the form and confirmed, the style name included.
TEST_F(KeywordIndexDialogTest, AnEditedIndexStoresBackWhatItRead) {
    ElementRecord italic = stored(30);
    italic.Column = 1, italic.FontStyle = "T135", italic.FontName = "Courier", italic.FontSize = 9;
    italic.AutoHide = "oui", italic.InBackground = "oui";
    ElementRecord marker = stored(24, "T122");
    marker.Column = 3, marker.FontStyle = "T140";
    ElementRecord unknownStyle = stored(40);
    // Unlike the T-numbered names of the other records, yet it must come back unchanged rather
    // than be replaced by the name of a style the form knows.
    unknownStyle.Column = 4, unknownStyle.FontStyle = "Gras";
    for (const ElementRecord& r : {italic, marker, unknownStyle}) {
        openPage({r});
        onCell(r.Column, 60, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T436");
                      EXPECT_EQ(f.markerChoice->isChecked(), r.Content == "T122");
                      EXPECT_EQ(f.positionButton->isVisibleTo(&f), r.Content != "T122");
                      EXPECT_EQ(f.previewCombo->width(), r.Width);
                      // The box height follows the preview, not the stored value.
                      f.heightEdit->setText(QString::number(r.Height));
                      return ok(f);
                  }),
                  mrYes)
            << r.FontStyle;
        EXPECT_EQ(actions(), (std::vector<ElementRecord>{r})) << r.FontStyle;
        EXPECT_EQ(ws.dialogs.Colour1, r.Colour1);
    }
    // Checks the two directions of the style conversion without a form: T137 sets italic and
    // underline on the font, and the same flags lead back to ItalicUnderline.
    QFont font;
    ApplyFontStyleName(ws.language, font, "T137");
    EXPECT_TRUE(font.italic() && font.underline() && !font.bold());
    EXPECT_EQ(NearestFontStyle(font), FontStyle::ItalicUnderline);
    font.setBold(true);
    EXPECT_EQ(NearestFontStyle(font), FontStyle::BoldItalic) << "no name for all three: the underline goes";
}

TEST_F(KeywordIndexDialogTest, FontColoursAndWidthChangeThePreview) {
    openPage({});
    onCell(2, 60, false);
    ASSERT_EQ(run([&](Form& f) {
                  // The scripted chooser only answers OK; the font it is taken to have chosen is
                  // the one placed here. The form is already open, so its labels change only
                  // through the click below.
                  ws.dialogs.CurrentFont = QFont("Courier", 20);
                  prompts.expect(PromptKind::ChooseFont, "", mrOk);
                  f.styleLabel->click();
                  EXPECT_EQ(f.fontLabel->text(), "Courier");
                  EXPECT_EQ(f.styleLabel->text(), "T130");
                  EXPECT_EQ(f.heightEdit->text().toInt(), f.previewCombo->sizeHint().height());
                  prompts.expectColour(rgb(255, 0, 0));
                  f.chooseTextColour();
                  // Here -1 plays the cancelled colour choice.
                  prompts.expectColour(-1);
                  f.chooseBackgroundColour();
                  EXPECT_EQ(f.previewCombo->palette().color(QPalette::Text), QColor(255, 0, 0));
                  f.widthEdit->setText("200");
                  f.widthChanged();
                  EXPECT_EQ(f.previewCombo->width(), 200);
                  f.widthEdit->setText("");
                  // The message quotes the rejected text, here nothing between the quotes, and the
                  // 200 set just before stays in force.
                  prompts.expect(PromptKind::MessageOk, "'' T1010", 0);
                  f.widthChanged();
                  EXPECT_EQ(f.previewCombo->width(), 200) << "the preview keeps its width";
                  // widthChanged is not called after this, yet the record must hold 250, not the
                  // 200 last checked on the preview.
                  f.widthEdit->setText("250");
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    EXPECT_EQ(r.Colour1, rgb(255, 0, 0));
    EXPECT_EQ(r.Colour2, rgb(0xF0, 0xF3, 0xB1)) << "a cancelled choice keeps the background";
    EXPECT_EQ(r.FontName, "Courier");
    EXPECT_EQ(r.FontSize, 20);
    EXPECT_EQ(r.Width, 250);
}

TEST_F(KeywordIndexDialogTest, TheKeywordListButtonAddsKeywordsToThePreview) {
    openPage({});
    writeWords({"beta"});
    onCell(2, 60, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectModal([&](QDialog& d) {
                      auto& list = dynamic_cast<KeywordListDialog&>(d);
                      // Queued from inside the outer handler, since the entry form opens only when
                      // the list's new button is clicked. Both handlers return the result of the
                      // form they closed.
                      prompts.expectModal([](QDialog& e) {
                          auto& entry = dynamic_cast<KeywordDialog&>(e);
                          entry.keywordEdit->setText("alpha");
                          entry.pageEdit->setText("1");
                          entry.okButton->click();
                          return entry.result();
                      });
                      list.newButton->click();
                      list.closeButton->click();
                      return list.result();
                  });
                  f.newKeywordButton->click();
                  EXPECT_EQ(preview(f), (std::vector<QString>{"alpha", "beta"}));
                  // The list form must leave the keyword file closed once the preview has been
                  // refreshed.
                  EXPECT_FALSE(ws.files.Keywords.isOpen());
                  // Cancelling comes after the keyword was added: the preview already shows it,
                  // but no element may reach the page.
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(actions().empty());
}

// Positioning needs the element on the page before the user confirms the form, so the form writes
// it ahead of calling the editor.
TEST_F(KeywordIndexDialogTest, TheUnconfirmedWriteForPositioningStoresTheSameFields) {
    openPage({});
    onCell(2, 60, false);
    std::vector<ElementRecord> seen;
    int height = 0;
    run([&](Form& f) {
        height = f.heightEdit->text().toInt();
        // Stands in for the editor and reads the page's file at the moment of the call, the only
        // time the unconfirmed record can be observed before cancelling. The empty optional gives
        // the form no new rectangle.
        f.positioningEditor = [&](Workspace& w, long) {
            seen = readElements(w.folders.playFilePath(1));
            return std::optional<QRect>();
        };
        f.positionButton->click();
        f.cancelButton->click();
        return f.result();
    });
    EXPECT_EQ(seen, (std::vector<ElementRecord>{stored(height)}));
}

} // namespace
} // namespace stelvane::testing
