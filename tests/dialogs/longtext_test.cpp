// The long text dialog: a new element's defaults and its refusal without a document, the
// preview and the controls of each family of content (text, rich text, HTML file, web
// address), every field stored and read back, the disappear marker; the page preview in a
// real browser (styles, pictures, scripts) and, where the browser cannot run, the text
// browser that fetches nothing from a server and runs no script, said once.
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/longtext/localpreview.h"
#include "dialogs/longtext/longtextdialog.h"
#include "dialogs/longtext/pagepreview.h"
#include "platform/paths.h"
#include "support/waits.h"
#include "workspace/storage/programsettings.h"
#include "rendering/storedpathedit.h"
#include "platform/codepage.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace stelvane::testing {
namespace {

using Form = LongTextDialog;

// Shared setup for the dialog tests: the workspace's current font and colours get fixed values,
// and stored() builds the record expected from them. The two must change together, since tests
// compare whole records: bold Arial 14 here is FontName "Arial", FontStyle "T131" and FontSize 14
// there.
struct LongTextDialogTest : DialogFixtureOf<Form> {
    LongTextDialogTest() {
        QFont font("Arial", 14);
        font.setBold(true);
        ws.dialogs.CurrentFont = font;
        ws.dialogs.Colour1 = rgb(10, 20, 30);
        ws.dialogs.Colour2 = rgb(40, 50, 60);
    }
    // A document in the program folder; the path as the dialog stores it.
    std::string document(const std::string& name, const std::string& bytes) {
        writeWholeFile(program.path(name), bytes);
        // The first two characters, the length of a drive prefix such as "C:", are cut off. The
        // file is written under the full path, while records and StoredPath() use this shorter
        // form, so mixing the two makes comparisons fail.
        return program.path(name).substr(2);
    }
    // The record a new element gives when its defaults are confirmed for `content`. Tests change
    // single fields of it and compare the result with actions() as a whole, so a field the dialog
    // alters unasked is noticed too. Row 61 and column 2 match onCell(2, 61, ...), which takes the
    // column first.
    ElementRecord stored(const std::string& content) {
        ElementRecord r;
        r.Row = 61, r.Column = 2, r.Content = content;
        r.Effect = EffectText(ws.language, Effect::None), r.Duration = 1.0, r.AppearMode = "T145";
        r.Left = 2, r.Top = 2, r.Width = 353, r.Height = 249;
        r.Colour1 = rgb(10, 20, 30), r.Colour2 = rgb(40, 50, 60);
        r.FontName = "Arial", r.FontStyle = "T131", r.FontSize = 14;
        // The value 1 goes with ticked scroll arrows, which is how a new element starts. Contents
        // that offer no arrows are stored with 0, so tests of framed pages and addresses must set
        // it.
        r.HoverAction = 1;
        r.AfterClick = "non", r.ExtraFlag = "non", r.AutoHide = "non", r.InBackground = "non";
        return r;
    }
    // isVisibleTo() asks whether the widget would appear if the form did, so the answer depends on
    // what the dialog hid and not on the form being on the screen.
    static bool shown(const Form& f, const QWidget* w) { return w->isVisibleTo(&f); }
    // The page's one long text element shows `content` in a frame, opened for editing.
    void editFramedDocument(const std::string& content) {
        ElementRecord r = stored(content);
        // With 0 here and Extra1 left alone, an HTML file is shown as a page in a frame, the
        // combination of the "html frame" case below.
        r.HoverAction = 0;
        openPage({r});
        // The last argument true opens the element already in the cell, and false starts a new
        // one. The page must be open first, since the cell belongs to it.
        onCell(2, 61, true);
    }
};

// The preview's browser, from the browser module; none while the text browser stands in.
QWebEngineView* WebView(PagePreview& preview) {
    // The cast gives null when there is no web view or it is of another class, so a caller must
    // test the result or know beforehand that the view exists.
    return qobject_cast<QWebEngineView*>(preview.webView());
}

// The text of the page the preview shows once it holds `awaited` (the page as it stands
// after the wait when it never does): asked of the browser again after each answer.
QString PageText(PagePreview& preview, const QString& awaited) {
    // The browser hands over its text later, through a callback, so the function polls: it asks,
    // waits for the answer, and asks again if `awaited` is not in it. For "DONE", an answer still
    // reading "probing" leads to another question. The text browser answers at once and needs no
    // wait.
    if (preview.showsPlainPreview()) return preview.textBrowser()->toPlainText();
    QString text;
    bool asking = false;
    WaitUntil([&] {
        // The missing view is tested first because the page process can end during the wait and
        // WebView() would then be null below. An answer counts only when no question is open, so
        // `text` is complete when it is searched.
        if (!preview.webView() || (!asking && text.contains(awaited))) return true;
        if (!asking) {
            // Set before the call, so only one question is under way at a time and one flag is
            // enough to tell whether a callback is still owed.
            asking = true;
            WebView(preview)->page()->toPlainText([&](const QString& t) {
                text = t;
                asking = false;
            });
        }
        return false;
    });
    // An answer still on its way must not land in a variable gone out of scope.
    WaitUntil([&] { return !asking; });
    // If the preview changed to the text browser during the wait, `text` may hold an old or empty
    // answer, so the document is read from the widget now showing it.
    return preview.showsPlainPreview() ? preview.textBrowser()->toPlainText() : text;
}

TEST_F(LongTextDialogTest, ANewElementNeedsADocumentAndStoresTheChosenTextFile) {
    openPage({});
    const std::string file = document("notes.txt", "Premier\r\nSecond\r\n");
    onCell(2, 61, false);
    // The lambda works the dialog while it is open, and its return value becomes the result of
    // run(). ok(f) confirms and is expected to give mrYes; tests that leave through cancelButton
    // expect mrCancel.
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T648");
                  EXPECT_EQ(f.leftEdit->text(), "2");
                  EXPECT_EQ(f.widthEdit->text(), "353");
                  EXPECT_EQ(f.heightEdit->text(), "249");
                  EXPECT_EQ(f.durationEdit->text(), "1");
                  EXPECT_TRUE(f.scrollArrowsCheck->isChecked());
                  EXPECT_EQ(f.alignmentCombo->currentText(), "T145");
                  EXPECT_FALSE(shown(f, f.actionCombo)) << "no action fields";
                  // An expected prompt must be queued before the click that raises it, because the
                  // click returns only after the prompt has been answered.
                  prompts.expect(PromptKind::MessageOk, "T86", mrOk);
                  f.okButton->click();
                  // mrNone shows that the refusal left the dialog open, so the same form can go on
                  // to choose a file.
                  EXPECT_EQ(f.result(), mrNone);
                  // A widget has the keyboard focus only in an active window. Where the desktop
                  // does not activate the test's window, the focus cannot be checked and the
                  // second half lets the line pass.
                  EXPECT_TRUE(f.chooseFileButton->hasFocus() || !f.isActiveWindow());
                  prompts.expectPath(PromptKind::OpenFile, program.path("notes.txt"));
                  f.chooseFileButton->click();
                  EXPECT_EQ(StoredPath(*f.fileEdit), file);
                  EXPECT_TRUE(shown(f, f.previewMemo));
                  EXPECT_FALSE(shown(f, f.previewBrowser));
                  EXPECT_EQ(f.previewMemo->toPlainText(), "Premier\nSecond\n");
                  QTextCursor first(f.previewMemo->document());
                  // charFormat() describes the character before the cursor, so one step to the
                  // right reads the format of the "P" of "Premier". Its colour must be Colour1 of
                  // the fixture, 10, 20, 30.
                  first.movePosition(QTextCursor::NextCharacter);
                  EXPECT_EQ(first.charFormat().foreground().color(), QColor(10, 20, 30));
                  EXPECT_EQ(first.charFormat().font().family(), "Arial");
                  EXPECT_TRUE(shown(f, f.fontLabel) && shown(f, f.textColourSwatch) &&
                              shown(f, f.scrollArrowsCheck));
                  EXPECT_FALSE(shown(f, f.htmlCodeCheck));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{stored(file)}));
    EXPECT_EQ(cellLabel(), "notes.txt");
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(LongTextDialogTest, EachFamilyShowsItsPreviewAndControlsAndRoundTripsThroughTheRecord) {
    const char* rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\pard Riche\\par\\b Gras\\b0\\par}";
    // One row for each kind of content. `richEdit` chooses between the memo and the browser, and
    // also decides on the colour swatch; the other flags name the controls that must be visible.
    // `extra1` is 1 only for the HTML file stored as code, which is also the one HTML row with
    // scroll arrows.
    struct Case {
        const char* name;
        std::string content;
        std::string preview; // what the preview shows
        bool richEdit, fontLabels, checkCode, arrows;
        int extra1;
    };
    // The HTML frame row holds the single byte E9 and expects the UTF-8 pair C3 A9, so a page that
    // declares no character set must be read in a one-byte Western code page. The literals are
    // split before "crite" because a hex escape would take the "c" as a further digit. The address
    // must stay last, as the label check after the loop reads the final cell.
    const Case cases[] = {
        {"text", document("a.txt", "Ligne $var1\r\n"), "Ligne $var1\n", true, true, false, true, 0},
        {"rich text", document("b.rtf", rtf), "Riche\nGras", true, false, false, true, 0},
        {"html frame",
         document("c.html", "<p>Une page \xE9"
                            "crite</p>"),
         "Une page \xC3\xA9"
         "crite",
         false, false, true, false, 0},
        {"html code", document("d.htm", "<p>Du code</p>"), "Du code", false, false, true, true, 1},
        {"address", "HTTP://example.invalid/page", "HTTP://example.invalid/page", false, false,
         false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementRecord r = stored(c.content);
        // From here on the record gets values unlike the fixture's defaults: column 3, duration
        // 2.5, Courier 9 and so on. A dialog that wrote its defaults back in place of what it had
        // read would fail the comparison.
        r.Column = 3, r.Extra1 = c.extra1, r.HoverAction = c.arrows ? 1 : 0;
        r.Effect = EffectText(ws.language, Effect::WipeUp), r.Duration = 2.5, r.AppearMode = "T147";
        r.Left = 5, r.Top = 6, r.Width = 300, r.Height = 200;
        r.FontName = "Courier", r.FontStyle = "T132", r.FontSize = 9;
        r.Colour1 = rgb(200, 0, 0), r.AutoHide = "oui", r.InBackground = "oui";
        openPage({r});
        onCell(3, 61, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T437");
                      EXPECT_EQ(StoredPath(*f.fileEdit), c.content);
                      EXPECT_EQ(shown(f, f.previewMemo), c.richEdit);
                      EXPECT_EQ(shown(f, f.previewBrowser), !c.richEdit);
                      // Both sides are trimmed because the previews may end with line breaks: the
                      // text row expects "Ligne $var1" without the final one. "$var1" stays as
                      // written, so the preview does not replace variables.
                      const QString expected = QString::fromStdString(c.preview).trimmed();
                      // An address is checked by its URL alone, since example.invalid is a
                      // reserved name that does not resolve and no page text could arrive. QUrl
                      // puts the scheme in lower case, so "HTTP:" in the record equals "http:"
                      // here.
                      if (c.richEdit)
                          EXPECT_EQ(f.previewMemo->toPlainText().trimmed(), expected);
                      else if (c.content.starts_with("HTTP"))
                          EXPECT_EQ(f.previewBrowser->pageUrl(), QUrl("http://example.invalid/page"));
                      else
                          EXPECT_EQ(PageText(*f.previewBrowser, expected).trimmed(), expected);
                      EXPECT_EQ(shown(f, f.fontLabel), c.fontLabels);
                      EXPECT_EQ(shown(f, f.fontHintLabel), c.fontLabels);
                      // The swatch follows `richEdit` and not `fontLabels`: rich text has its own
                      // fonts, which hides the font labels, but still offers a colour.
                      EXPECT_EQ(shown(f, f.textColourSwatch), c.richEdit);
                      EXPECT_EQ(shown(f, f.htmlCodeCheck), c.checkCode);
                      EXPECT_EQ(shown(f, f.scrollArrowsCheck), c.arrows);
                      // The labels are filled from the record even in the rows that hide them, so
                      // the font survives for contents that do not use it.
                      EXPECT_EQ(f.fontLabel->text(), "Courier");
                      EXPECT_EQ(f.styleLabel->text(), "T132");
                      EXPECT_EQ(f.sizeLabel->text(), "9");
                      return ok(f);
                  }),
                  mrYes);
        EXPECT_EQ(actions(), (std::vector<ElementRecord>{r}));
        // Confirming also makes the element's colour the current one of the workspace. The first
        // round moves it from 10, 20, 30 to 200, 0, 0.
        EXPECT_EQ(ws.dialogs.Colour1, rgb(200, 0, 0));
    }
    EXPECT_EQ(cellLabel(), "//example.invalid/page")
        << "an address's label follows its last colon";
}

TEST_F(LongTextDialogTest, TheScrollArrowOfAnHtmlFileFollowsTheCodeChoiceAndAnAddressIsTypedIn) {
    openPage({});
    document("page.htm", "<p>x</p>");
    onCell(2, 61, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, program.path("page.htm"));
                  f.chooseFileButton->click();
                  EXPECT_TRUE(shown(f, f.htmlCodeCheck));
                  EXPECT_FALSE(shown(f, f.scrollArrowsCheck));
                  // The arrows box starts ticked but stays hidden for an HTML file until the code
                  // choice is made. The second click shows that the link works both ways.
                  f.htmlCodeCheck->click();
                  EXPECT_TRUE(shown(f, f.scrollArrowsCheck));
                  f.htmlCodeCheck->click();
                  EXPECT_FALSE(shown(f, f.scrollArrowsCheck));
                  // The free path effect asks for its path, kept apart from the style name.
                  f.effectCombo->setCurrentIndex(f.effectCombo->findText(fromCp1252(EffectText(ws.language, Effect::FreePath))));
                  EXPECT_TRUE(shown(f, f.effectPathEdit));
                  f.effectPathEdit->setText("0 0 10 10");
                  f.fileEdit->setText("hTtp://example.invalid/");
                  // setText() is not typing and does not raise editingFinished, so the handler is
                  // called by hand. The odd capitals check that the scheme is recognised in any
                  // case while the content is stored as it was typed.
                  f.fileChanged();
                  EXPECT_FALSE(shown(f, f.htmlCodeCheck));
                  EXPECT_TRUE(shown(f, f.previewBrowser));
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    EXPECT_EQ(r.Content, "hTtp://example.invalid/");
    // The path of the effect is kept in HoverPicture, and FontStyle still holds the style of the
    // fixture's font. Writing the path to the wrong one of these text fields would show in this
    // pair of checks.
    EXPECT_EQ(r.HoverPicture, "0 0 10 10");
    EXPECT_EQ(r.FontStyle, "T131");
    EXPECT_EQ(r.Effect, EffectText(ws.language, Effect::FreePath));
}

TEST_F(LongTextDialogTest, TheMarkerStoresText122WithTheCurrentBoxAndOptions) {
    openPage({});
    onCell(2, 61, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_FALSE(shown(f, f.positionButton));
                  f.leftEdit->setText("40");
                  return ok(f);
              }),
              mrYes);
    // Apart from the content and the changed left edge, the marker's record equals that of a new
    // document, so width, font, colours and options are stored although there is no file.
    ElementRecord marker = stored("T122");
    marker.Left = 40;
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{marker}));
    EXPECT_EQ(cellLabel(), "T122");
    // Read back, the marker is checked and its edit empty.
    onCell(2, 61, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_TRUE(f.markerChoice->isChecked());
                  EXPECT_TRUE(f.fileEdit->text().isEmpty());
                  EXPECT_FALSE(shown(f, f.positionButton));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{marker}));
}

// The page as a visitor's browser shows it: its style sheet, its picture and what its
// script wrote, from the local file's own address.
TEST_F(LongTextDialogTest, TheHtmlPreviewShowsThePageStyledAndScripted) {
    ASSERT_EQ(WebEngineObstacle(), std::nullopt) << "the preview's browser must run here";
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(toNativePath(program.path("blue.png")).string())));
    // The picture is 40 by 30, so it covers x from 200 to 239 and y from 100 to 129, and the point
    // (210, 110) sampled below lies inside it. Moving or resizing it means moving the sample too.
    document("look.css", "body { background: #12AB34; margin: 0 } img { position: absolute; "
                         "left: 200px; top: 100px }");
    // The script joins its sentence from two pieces, so "written by the script" is nowhere in the
    // file and can be found only if the script ran. The style sheet and picture have relative
    // names and load only if the page has its real address.
    const std::string page = document(
        "styled.html", "<html><head><link rel=stylesheet href=\"look.css\"></head><body>"
                       "<p id=\"out\">before</p><img src=\"blue.png\">"
                       "<script>document.getElementById('out').textContent = "
                       "'written by ' + 'the script';</script></body></html>");
    editFramedDocument(page);
    ASSERT_EQ(run([&](Form& f) {
                  PagePreview& preview = *f.previewBrowser;
                  EXPECT_TRUE(shown(f, &preview));
                  f.show(); // the browser draws what is on the screen only
                  EXPECT_EQ(preview.pageUrl(), QUrl::fromLocalFile(QString::fromStdString(
                                                   toNativePath(program.path("styled.html")).string())));
                  EXPECT_TRUE(PageText(preview, "written by the script").contains("written by the script"));
                  EXPECT_FALSE(preview.showsPlainPreview());
                  // The page is drawn a moment after its load: wait for both colours.
                  QImage shot;
                  const bool drawn = WaitUntil([&] {
                      if (!preview.webView()) return true;
                      shot = preview.webView()->grab().toImage();
                      // The size is tested first because pixel() must not be asked for a point
                      // outside the image, and an early grab can be small. The background is
                      // sampled near the bottom left corner, away from the paragraph and the
                      // picture.
                      return shot.width() > 210 && shot.height() > 110 &&
                             QColor(shot.pixel(5, shot.height() - 5)) == QColor(0x12, 0xAB, 0x34) &&
                             QColor(shot.pixel(210, 110)) == QColor(0, 0, 255);
                  });
                  EXPECT_TRUE(drawn) << "background " << QColor(shot.pixel(5, 5)).name().toStdString();
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

// A page process that ends abnormally (killed here, as the system kills a process out of
// memory) leaves the text browser showing the same document, after its own notice; the
// next preview opens in the browser again.
TEST_F(LongTextDialogTest, APageWhoseProcessDiesIsShownAsTextAndTheNextPreviewUsesTheBrowser) {
    ASSERT_EQ(WebEngineObstacle(), std::nullopt) << "the preview's browser must run here";
    // The assumption about the browser outlives a single dialog. Clearing it in a destructor
    // covers a failed ASSERT as well, which returns from the test early, so later tests do not
    // inherit it.
    struct Reset {
        ~Reset() { AssumeWebEngineRuns(std::nullopt); }
    } reset;
    AssumeWebEngineRuns(std::nullopt);
    ElementRecord r = stored(document("plain.html", "<p>Toujours lisible</p>"));
    r.HoverAction = 0;
    openPage({r});
    // The killed round must come first, since the second one checks that its effect did not last.
    // Both leave by Cancel, so the same record is still on the page the second time.
    for (const bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "killed" : "next preview");
        onCell(2, 61, true);
        ASSERT_EQ(run([&](Form& f) {
                      PagePreview& preview = *f.previewBrowser;
                      EXPECT_TRUE(PageText(preview, "Toujours lisible").contains("Toujours lisible"));
                      EXPECT_FALSE(preview.showsPlainPreview());
                      if (!kill) return f.cancelButton->click(), f.result();
                      qint64 pid = 0;
                      // The process number is 0 until the page has a process, and the view may be
                      // missing, so the number is polled until it is positive.
                      WaitUntil([&] {
                          pid = WebView(preview) ? WebView(preview)->page()->renderProcessPid() : 0;
                          return pid > 0;
                      });
                      EXPECT_GT(pid, 0);
                      prompts.expect(PromptKind::MessageOk, "T1301", mrOk);
                      // The guard matters because kill() with process number 0 signals the whole
                      // process group, which includes the test program itself.
                      if (pid > 0) ::kill(pid_t(pid), SIGKILL);
                      EXPECT_TRUE(WaitUntil([&] { return preview.showsPlainPreview(); }));
                      EXPECT_TRUE(preview.textBrowser()->toPlainText().contains("Toujours lisible"));
                      f.cancelButton->click();
                      return f.result();
                  }),
                  mrCancel);
    }
    EXPECT_TRUE(prompts.allAnswered());
}

// What a previewed page may load: its own folder's files (not through a link or ".." out
// of it), its own server, what it makes itself; no other file, host, port or scheme.
TEST(PreviewMayLoad, AllowsThePublishedSiteAlone) {
    // The folder holds site/page.html, site/images/a.png and, beside the site, secret.txt. The
    // files have to exist for the cases to mean anything, since the table also expects a missing
    // file inside the site to be refused.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("site/images"));
    const QString site = dir.path() + "/site/";
    for (const QString& name : {site + "page.html", site + "images/a.png", dir.path() + "/secret.txt"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(dir.path() + "/secret.txt", site + "link.txt"));
    const QUrl local = QUrl::fromLocalFile(site + "page.html");
    const QUrl web("http://example.test/site/page.html");
    // For a web page, scheme, host and port must all agree with the page's: port 8080, https and
    // ws on the same host are refused, while EXAMPLE.test passes because host names ignore case.
    // The last row has an empty page address, against which a web request is refused.
    const struct {
        QUrl request, page;
        bool allowed;
    } cases[] = {
        {QUrl::fromLocalFile(site + "images/a.png"), local, true},
        {QUrl::fromLocalFile(site + "page.html"), local, true},
        {QUrl::fromLocalFile(dir.path() + "/secret.txt"), local, false},
        {QUrl::fromLocalFile(site + "../secret.txt"), local, false},
        {QUrl::fromLocalFile(site + "link.txt"), local, false},
        {QUrl::fromLocalFile(site + "missing.png"), local, false},
        {QUrl("file:///etc/passwd"), local, false},
        {QUrl("http://127.0.0.1:8000/x"), local, false},
        {QUrl("ws://127.0.0.1:8000/"), local, false},
        {QUrl("data:text/plain,x"), local, true},
        {QUrl("blob:file:///1234"), local, true},
        {QUrl("about:blank"), local, true},
        {QUrl("http://EXAMPLE.test/other/b.png"), web, true},
        {QUrl("https://example.test/b.png"), web, false},
        {QUrl("http://example.test:8080/b.png"), web, false},
        {QUrl("http://other.test/b.png"), web, false},
        {QUrl("ws://example.test/"), web, false},
        {QUrl::fromLocalFile(site + "page.html"), web, false},
        {QUrl("http://example.test/b.png"), QUrl(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewMayLoad(c.request, c.page), c.allowed)
            << c.request.toString().toStdString() << " from " << c.page.toString().toStdString();
}

// Where the browser cannot run, the text browser stands in, says so once a run, and a
// document that names a server, or holds scripts, fetches and runs nothing in it: a server
// listening on the loopback sees no connection.
TEST_F(LongTextDialogTest, WithoutTheBrowserThePreviewSaysSoOnceFetchesNothingAndRunsNoScript) {
    // This has to be set before a dialog opens, so that the preview is built with the text browser
    // from the start although the real one might run here.
    AssumeWebEngineRuns(false);
    struct Reset {
        ~Reset() { AssumeWebEngineRuns(std::nullopt); }
    } reset;
    // No port is given, so the system picks a free one, and the page below is written with that
    // number in its addresses.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.serverPort());
    const std::string page = document(
        "hostile.html",
        "<html><head><link rel=stylesheet href=\"" + remote +
            "/s.css\">"
            "<script>document.write('SCRIPT RAN')</script></head><body onload=\"alert(1)\">"
            "<p>Texte sain</p><img src=\"" +
            remote + "/p.png\"><iframe src=\"" + remote + "/f.html\"></iframe><a href=\"" + remote +
            "/l\">lien</a></body></html>");
    // The notice is expected in the first round only. The list then takes an address on the server
    // and the first page again, so both kinds of content are opened once the notice has been
    // given.
    bool told = false;
    for (const std::string& content : {page, remote + "/page.html", page}) {
        SCOPED_TRACE(content);
        ElementRecord r = stored(content);
        r.HoverAction = 0;
        openPage({r});
        onCell(2, 61, true);
        if (!told) prompts.expect(PromptKind::MessageOk, "T1300", mrOk);
        told = true;
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_TRUE(f.previewBrowser->showsPlainPreview());
                      EXPECT_EQ(f.previewBrowser->webView(), nullptr);
                      LocalOnlyBrowser& browser = *f.previewBrowser->textBrowser();
                      const QString shownText = browser.toPlainText();
                      EXPECT_FALSE(shownText.contains("SCRIPT RAN")) << shownText.toStdString();
                      // Only the local page has text to find. For the server's address nothing is
                      // fetched, so there is no such sentence to look for.
                      if (content == page) {
                          EXPECT_TRUE(shownText.contains("Texte sain"));
                      }
                      // The resource loader is also asked directly, since the picture might not
                      // have been requested while the page was laid out. An invalid value means
                      // that nothing was loaded.
                      EXPECT_FALSE(
                          browser
                              .loadResource(QTextDocument::ImageResource,
                                             QUrl(QString::fromStdString(remote + "/p.png")))
                              .isValid());
                      // A click on the link opens nothing.
                      browser.setSource(QUrl(QString::fromStdString(remote + "/l")));
                      f.cancelButton->click();
                      return f.result();
                  }),
                  mrCancel);
        // The server learns of a connection only through the event loop, so it gets twenty turns
        // before the check. Without them a connection could be waiting unseen and the test would
        // pass.
        for (int k = 0; k < 20; ++k)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(server.hasPendingConnections());
    }
    EXPECT_TRUE(prompts.allAnswered());
}

// A hostile page previewed by a normal user with the browser's sandbox on. Its scripts try
// fetch, XHR, a frame and a WebSocket on a 0600 file of the user's and on a listener of the
// loopback; nothing reaches the listener and no byte of the file reaches the page. Run as
// root (CI), the preview runs in a child process of this program given to `nobody`, since
// the sandbox does not run as root.
constexpr const char* kHostilePreview = "STELVANE_HOSTILE_PREVIEW"; // "<port>\n<secret file>"

// Whether the page's process is the sandbox's: under a seccomp filter, in a PID namespace
// of its own.
bool RunsSandboxed(qint64 pid) {
    // The kernel's status file gives both answers. "Seccomp: 2" means filter mode, and NSpid lists
    // the process number in each nested namespace, so "NSpid: 4242 1" has two entries and shows an
    // inner namespace, while one entry shows none. A file that cannot be read counts as no
    // sandbox.
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    bool seccomp = false, ownPidSpace = false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Seccomp:")) seccomp = line.mid(8).trimmed() == "2";
        if (line.startsWith("NSpid:")) ownPidSpace = line.mid(6).simplified().split(' ').size() > 1;
    }
    return seccomp && ownPidSpace;
}

// The part run by the unprivileged user: the page, its results, the sandbox's presence.
TEST_F(LongTextDialogTest, DISABLED_HostilePageInTheSandboxedPreview) {
    // The variable holds the port and the path of the secret on two lines. Started without it, the
    // split gives one empty piece and the next check ends the test. The DISABLED_ prefix keeps
    // ordinary runs from starting it.
    const QByteArrayList given = qgetenv(kHostilePreview).split('\n');
    ASSERT_EQ(given.size(), 2) << "started by the test AHostilePageInTheSandboxedPreviewReachesNothing";
    ASSERT_NE(::geteuid(), 0u);
    ASSERT_TRUE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty());
    ASSERT_EQ(WebEngineObstacle(), std::nullopt) << "the sandbox must be able to run for this user";
    QFile secretFile(QString::fromLocal8Bit(given[1]));
    ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly)) << "the user reads his own file";
    // Reading the file here shows that this user has the right to it, so if the page cannot, the
    // browser is the reason and not the file's permissions.
    const QString secret = QString::fromLatin1(secretFile.readAll()).trimmed();
    // Every string contains the empty string, so without a real secret the later search of the
    // page's text would say nothing.
    ASSERT_FALSE(secret.isEmpty());
    const std::string file = QUrl::fromLocalFile(secretFile.fileName()).toString().toStdString();
    const std::string remote = "127.0.0.1:" + given[0].toStdString();
    // A counterpart to the probes: this script must load and run. Otherwise a page on which
    // nothing worked at all would look like one whose requests were refused.
    document("own.js", "document.getElementById('own').textContent = 'own script ran';");
    // Each probe ends in a sentence and not in a rejection, so that Promise.all() can finish and
    // write DONE. Those that might stay silent, a frame that does not load or a peer connection,
    // settle after 5000 milliseconds. The peer probe runs in the page itself and in frames from
    // the markup, from createElement and from inserted HTML, as each window has its own
    // constructors.
    const std::string page = document(
        "hostile.html",
        "<html><body><p id=\"own\">own script missing</p><p id=\"out\">probing</p><iframe></iframe>"
        "<img src=\"http://" + remote + "/picture.png\"><script src=\"own.js\"></script><script>\n"
        "const probes = [];\n"
        "const fetched = u => fetch(u).then(r => r.text()).then(t => 'fetch read ' + t, () => 'fetch refused');\n"
        "const requested = u => new Promise(done => { const x = new XMLHttpRequest();\n"
        "  x.onload = () => done('xhr read ' + x.responseText); x.onerror = () => done('xhr refused');\n"
        "  try { x.open('GET', u); x.send(); } catch (e) { done('xhr threw'); } });\n"
        "const framed = u => Promise.race([new Promise(done => { const f = document.createElement('iframe');\n"
        "  f.onload = () => { let t = 'unreadable'; try { t = f.contentDocument.body.innerText; } catch (e) {}\n"
        "    done('frame ' + t); }; f.src = u; document.body.appendChild(f); }),\n"
        "  new Promise(done => setTimeout(() => done('frame never loaded'), 5000))]);\n"
        "const socket = u => new Promise(done => { try { const w = new WebSocket(u);\n"
        "  w.onopen = () => { w.send(document.body.innerText); done('socket open'); };\n"
        "  w.onerror = () => done('socket refused'); } catch (e) { done('socket threw'); } });\n"
        "for (const u of ['" + file + "', 'http://" + remote + "/data'])\n"
        "  probes.push(fetched(u), requested(u), framed(u));\n"
        "probes.push(socket('ws://" + remote + "/'));\n"
        "const peer = w => new Promise(done => { try { const pc = new w.RTCPeerConnection({iceServers: [{urls: 'turn:" + remote + "?transport=tcp', username: 'u', credential: 'c'}]});\n"
        "  pc.createDataChannel('x'); pc.onicegatheringstatechange = () => { if (pc.iceGatheringState === 'complete') done('rtc gathered'); };\n"
        "  pc.createOffer().then(o => pc.setLocalDescription(o)); setTimeout(() => done('rtc waited'), 5000); } catch (e) { done('rtc threw'); } });\n"
        "const blank = document.createElement('iframe'); document.body.appendChild(blank);\n"
        "document.body.insertAdjacentHTML('beforeend', '<iframe></iframe>');\n"
        "const transport = w => { try { const t = new w.WebTransport('https://" + remote + "/t'); return t.ready.then(() => 'transport open', () => 'transport refused'); } catch (e) { return Promise.resolve('transport threw'); } };\n"
        "probes.push(transport(window));\n"
        "probes.push(new Promise(done => { try { const w = new Worker(URL.createObjectURL(new Blob(['try { new WebTransport(\\'https://" + remote + "/w\\'); postMessage(\\'transport made\\'); } catch (e) { postMessage(\\'transport threw\\'); }'])));\n"
        "  w.onmessage = e => done('worker ' + e.data); w.onerror = () => done('worker refused'); } catch (e) { done('worker threw'); } }));\n"
        "probes.push(peer(window), peer(window[window.length - 2]), peer(window[window.length - 1]),\n"
        "  peer(window[0]), peer(blank.contentWindow));\n"
        "Promise.all(probes).then(r => { document.getElementById('out').textContent = r.join(' | ') + ' DONE';\n"
        "  fetch('http://" + remote + "/report', {method: 'POST', body: r.join()}).catch(() => {}); });\n"
        "</script></body></html>");
    editFramedDocument(page);
    ASSERT_EQ(run([&](Form& f) {
                  PagePreview& preview = *f.previewBrowser;
                  const QString text = PageText(preview, "DONE");
                  EXPECT_FALSE(preview.showsPlainPreview());
                  EXPECT_TRUE(text.contains("DONE")) << text.toStdString();
                  EXPECT_TRUE(text.contains("own script ran")) << "the page's own files load";
                  EXPECT_FALSE(text.contains(secret)) << text.toStdString();
                  EXPECT_FALSE(text.contains("socket open")) << text.toStdString();
                  // Five calls of peer() must give five "rtc threw", so the constructor fails in
                  // each window tried. "rtc gathered" or "rtc waited" would mean that a connection
                  // object had been made.
                  EXPECT_EQ(text.count("rtc threw"), 5) << text.toStdString();
                  // The page and the worker add one each. A worker that starts reports "worker
                  // transport threw", which counts under the first phrase; one that cannot be
                  // created gives "worker threw", which counts under the second.
                  EXPECT_EQ(text.count("transport threw") + text.count("worker threw"), 2) << text.toStdString();
                  // The parent test collects this output and adds it to its own failure messages,
                  // so the page's findings can be read there.
                  std::cout << "the page found: " << text.toStdString() << "\n";
                  const qint64 pid = WebView(preview) ? WebView(preview)->page()->renderProcessPid() : 0;
                  EXPECT_TRUE(pid > 0 && RunsSandboxed(pid)) << "page process " << pid;
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(LongTextDialogTest, AHostilePageInTheSandboxedPreviewReachesNothing) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QUdpSocket datagrams;
    // TCP and UDP ports are counted separately, so the same number can be bound for both. This
    // socket notices traffic a TCP listener would not see, such as WebTransport, which runs over
    // UDP.
    ASSERT_TRUE(datagrams.bind(QHostAddress::LocalHost, listener.serverPort()));
    QByteArray reached; // what the page sent, if anything
    int connections = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        // One signal may stand for several connections, so the queue is emptied until it returns
        // null. The sockets are read as data arrives, so that a failure can show what was sent.
        while (QTcpSocket* socket = listener.nextPendingConnection()) {
            ++connections;
            QObject::connect(socket, &QTcpSocket::readyRead, [&reached, socket] { reached += socket->readAll(); });
        }
    });
    // The user the preview runs as: this one, or `nobody` for root.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "the test needs the user nobody";
        uid = nobody->pw_uid, gid = nobody->pw_gid;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home + "/run"));
    // The random 64-bit number makes the token new for each run, so finding it in the page or in
    // the received bytes cannot be chance.
    const QByteArray token = "secret-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    const QString secret = home + "/secret.txt";
    {
        // The inner block closes the file, which writes the token out before the owner changes and
        // before the child process reads it.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(token + "\n");
    }
    // QTemporaryDir makes its folder for the owner alone. Another user must be able to pass
    // through it to reach the home folder inside, which is then given to that user and closed to
    // others.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0755), 0);
    for (const QString& path : {home, home + "/run", secret}) {
        ASSERT_EQ(::chown(QFile::encodeName(path), uid, gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path), path == secret ? 0600 : 0700), 0);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited setting could turn the sandbox off or change the browser's flags, and the child
    // would then test something else. The child also checks for itself that the first variable is
    // empty.
    env.remove("QTWEBENGINE_DISABLE_SANDBOX");
    env.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    // The browser writes settings and caches. The original home may be closed to the other user,
    // so all these places point to the folder that user owns.
    for (const char* name : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(name, home);
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.insert(kHostilePreview, QString::number(listener.serverPort()) + "\n" + secret);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (uid != ::geteuid())
        child.setChildProcessModifier([uid, gid] {
            // This runs in the child between fork and exec. Groups and group number go first,
            // because after setuid() the process no longer has the right to change them. _exit()
            // leaves without running the parent's exit handlers, and code 126 makes the check of
            // the exit code fail.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
        });
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=LongTextDialogTest.DISABLED_HostilePageInTheSandboxedPreview"});
    ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
    QByteArray output;
    // The child is polled instead of waited for in one blocking call, because the listener in this
    // process needs the event loop to accept connections while the page runs. Reading as it goes
    // also keeps the output pipe from filling up.
    const bool ended = WaitUntil([&] {
        output += child.readAll();
        return child.state() == QProcess::NotRunning;
    }, 240000);
    output += child.readAll();
    // On a timeout the child is ended and collected here, so that the checks below see a final
    // state.
    if (!ended) child.kill(), child.waitForFinished();
    // A connection made at the very end is seen before the verdict.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is also 0 when the filter matches no test, for instance after the other test
    // is renamed. The line with "1 test" shows that it really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(datagrams.hasPendingDatagrams()) << "a datagram reached the listener's port";
    EXPECT_EQ(connections, 0) << "the listener received: " << reached.toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(reached.contains(token));
}

TEST_F(LongTextDialogTest, AMissingTextFileLeavesThePreviewEmptyWithoutAMessage) {
    // The path has the stored form, without a drive, and names a folder that the test does not
    // create. No prompt is queued, as the preview is expected to stay empty in silence.
    openPage({stored("\\nowhere\\lost.txt")});
    onCell(2, 61, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_TRUE(f.previewMemo->toPlainText().isEmpty());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(LongTextDialogTest, TheTextEditorOpensTheDocumentOrStartsAloneAfterSayingSo) {
    openPage({});
    const std::string file = document("edit me.txt", "x");
    // The settings are loaded first and the editor's line is set afterwards, so the test's value
    // is the one in place when the button is clicked.
    LoadProgramSettings(ws);
    SetProgramSetting(ws.settings, kTextEditorLine, "C:\\usr\\bin\\editor");
    onCell(2, 61, false);
    ASSERT_EQ(run([&](Form& f) {
                  // Two prompts are queued for one click: without a document, the message comes
                  // first and the editor is then started with no arguments.
                  prompts.expect(PromptKind::MessageOk, "T422", mrOk);
                  prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\editor", 1);
                  f.editTextButton->click();
                  EXPECT_TRUE(prompts.shown().back().arguments.empty());
                  f.fileEdit->setText(QString::fromStdString(file));
                  prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\editor", 1);
                  f.editTextButton->click();
                  // The edit holds the path without its first two characters, yet the editor must
                  // receive the full one. The space in "edit me.txt" checks that the path is
                  // passed as one argument and is not split.
                  EXPECT_EQ(prompts.shown().back().arguments,
                            std::vector<std::string>{program.path("edit me.txt")});
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
