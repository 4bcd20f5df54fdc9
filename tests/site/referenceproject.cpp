/*
 * Builds a seven-page project by driving the editor's own element dialogs as an author would, then
 * publishes it, previews it or confirms its elements again. build() writes the media and the page
 * table, then runs one function per page with content. These go through a helper per element kind
 * into author(), which makes the form for a cell, and store(), which runs it and saves the result.
 * All share the workspace, the queue of expected prompts and openPage_, the page now loaded. A
 * prompt must be queued before the click that raises it, and build() comes before publish(),
 * preview() and confirmEveryElement().
 */
#include "site/referenceproject.h"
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
#include "generator/driver.h"
#include "generator/publication.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/mediafiles.h"
#include "support/picturefiles.h"
#include "ui/effectcombos.h"
#include "workspace/editing/elementstore.h"
#include "workspace/services/launchers.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/projectsettings.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

struct PageOfProject {
    // The page functions below name their page by this number as a literal, so renumbering a page
    // here means changing them and the jump actions too.
    int number;
    std::string title; // Windows-1252
    // Two of these names are repeated elsewhere: accueil.html in setting 10 of the constructor and
    // fin.html in the actions of page 4. They have to stay in step.
    std::string fileName;
};

// One list made on the first call and shared by reference. Its order is the order of the table
// keys in makePages(), so here key and page number agree, 1 to 7.
const std::vector<PageOfProject>& projectPages() {
    static const std::vector<PageOfProject> pages = {
        {1, "Accueil", "accueil.html"},
        {2, "Apparitions", "apparitions.html"},
        {3, "Effets de transition", "effets.html"},
        {4, "Actions", "actions.html"},
        {5, "Textes \xE0 l'\xE9t\xE9", "textes.html"},
        {6, "Fin", "fin.html"},
        {7, "Vide", "vide.html"}, // created and left empty: only a link leads to it
    };
    return pages;
}

// The item of a combo showing interface text n.
void chooseText(const Workspace& ws, QComboBox& box, int n) {
    // The interface texts are Windows-1252 and the combo holds Qt strings, hence the conversion
    // before the search. findText() gives -1 when nothing matches; the assertion then ends this
    // helper alone, and the caller goes on with the combo as it was.
    const int item = box.findText(QString::fromStdString(cp1252ToUtf8(ws.language.text(Text(n)))));
    ASSERT_GE(item, 0) << "no item for text " << n << " in " << box.objectName().toStdString();
    box.setCurrentIndex(item);
}

// The element's action, run on a click or once the element has appeared.
void setAction(const Workspace& ws, ElementDialog& form, const ElementAction& action,
               bool afterClick) {
    // An action's kind is also the number of the interface text that names it: kind 281 picks the
    // item showing text 281. An action whose text is not in the combo fails here.
    chooseText(ws, *form.actionCombo, action.kind);
    // The parameters are kept in Windows-1252 like the page titles, so accented paths are
    // converted on their way into the form.
    form.actionParamEdit->setText(QString::fromStdString(cp1252ToUtf8(action.p1)));
    form.actionParam2Edit->setText(QString::fromStdString(cp1252ToUtf8(action.p2)));
    (afterClick ? form.afterClickRadio : form.afterAppearRadio)->setChecked(true);
}

// The numbers go in as text, as if typed, so it is the form that reads them back when it is
// confirmed.
void setBox(ElementDialog& form, int left, int top, int width, int height) {
    form.leftEdit->setText(QString::number(left));
    form.topEdit->setText(QString::number(top));
    form.widthEdit->setText(QString::number(width));
    form.heightEdit->setText(QString::number(height));
}

// Writes a picture of one colour with a black frame one pixel wide. The format is given by name
// and is not taken from the file's ending.
void saveImage(const std::string& windowsPath, int width, int height, QColor colour,
               const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The outline of a drawn rectangle reaches one pixel beyond its width and height, so both are
    // reduced by one: at 160 by 120 the frame lies on columns 0 and 159 and rows 0 and 119, inside
    // the image.
    painter.drawRect(0, 0, width - 1, height - 1);
    // Painting must be over before the image is saved, while the painter is still in scope.
    painter.end();
    // save() returns false when the folder is absent or when Qt has no writer for the format; ICO,
    // for one, comes from an image plugin.
    ASSERT_TRUE(image.save(QString::fromStdString(toNativePath(windowsPath).string()), format))
        << windowsPath;
}

} // namespace

// The fixture is kept by reference, since its prompts and workspace are used by every later call,
// so it must outlive this object. The two settings are put in after the template has been taken
// and before the save, so that they are part of what is written.
ReferenceProject::ReferenceProject(WorkspaceFixture& f) : f_(f), ws_(f.ws) {
    copyTree(QString::fromStdString(resourcesFolder()),
             QString::fromStdString(f.program.nativePath()));
    ws_.skin.EditionName = "stelvane";
    // The first two characters of the folder are its drive: C: for a folder under C:\. mediaFile()
    // cuts the same two from a path, so the pair has to change together.
    ws_.folders.CurrentMediaRoot = f.program.folder().substr(0, 2);
    media_ = f.program.path("medias");
    StartProjectSettingsFromTemplate(ws_);
    SetProjectSetting(ws_.settings, 3, "1");             // the first page
    SetProjectSetting(ws_.settings, 10, "accueil.html"); // the home page
    SaveProjectSettings(ws_);
}

// The path of a media file without its drive: with the media in C:\x\medias, ciel.jpg gives
// \x\medias\ciel.jpg. This relies on media_ beginning with a drive letter and a colon.
std::string ReferenceProject::mediaFile(const std::string& name) const {
    return (media_ + "\\" + name).substr(2);
}

std::vector<int> ReferenceProject::pageNumbers() const {
    std::vector<int> numbers;
    for (const PageOfProject& p : projectPages())
        numbers.push_back(p.number);
    return numbers;
}

// The folder comes first, then one file of each kind the dialogs are given later. The names are
// repeated as literals in the page functions, which find the files through media_.
void ReferenceProject::makeMedia() {
    createFolders(media_);
    saveImage(media_ + "\\ciel.jpg", 160, 120, QColor(80, 140, 220), "JPG");
    saveImage(media_ + "\\pre.png", 120, 90, QColor(60, 180, 60), "PNG");
    writeWholeFile(media_ + "\\soleil.gif",
                   MakeGif(64, 64, {UniformFrame(QRect(0, 0, 64, 64), {QColor(250, 200, 0)}, 0)}));
    saveImage(media_ + "\\mur.bmp", 100, 60, QColor(180, 80, 40), "BMP");
    saveImage(media_ + "\\vallee.jpg", 1600, 200, QColor(120, 160, 90), "JPG");
    writeWholeFile(media_ + "\\musique.wav", WaveFile(1500));
    ASSERT_TRUE(MakeTestVideo(toNativePath(media_ + "\\film.avi").string(), 160, 120, 25));
    // The accented letter in this name matters: publish() expects the message about a file name
    // that is no plain web name, and lastPage() places the film so that the message comes.
    writeWholeFile(media_ + "\\anim\xE9.swf", FlashMovie({0, 3200, 0, 2400}, true));
    // The literal is cut after the accented byte because a hexadecimal escape takes in every hex
    // digit that follows, and the next letter, e, is one. Joined up, it would no longer be a
    // single byte. The same cut appears in the other texts where an accent stands before a letter
    // from a to f.
    writeWholeFile(media_ + "\\notice.txt", "Notice de la visite\r\n\"Entr\xE9"
                                            "e\" libre, l'\xE9t\xE9 <b>pas</b> de balise\r\n");
    writeWholeFile(media_ + "\\plan.wmf",
                   MakeWmf(120, 80, 1440, QRect(10, 10, 100, 60), QColor(0, 0, 200)));
    writeWholeFile(media_ + "\\plan.emf",
                   MakeEmf(120, 80, QRect(10, 10, 100, 60), QColor(200, 0, 0)));
    saveImage(media_ + "\\icone.ico", 32, 32, QColor(250, 120, 0), "ICO");
    writeWholeFile(media_ + "\\plan.html",
                   "<html><head><title>Plan</title></head><body><h1>Le plan de l'\xEEle</h1>"
                   "<p>\xAB Entr\xE9"
                   "e \xBB libre, \"caf\xE9\" compris.</p></body></html>\r\n");
    // RTF writes its accents as escapes of its own, a backslash, a quote and two hex digits, so
    // this file is plain ASCII where the notice and the HTML plan hold Windows-1252 bytes.
    writeWholeFile(
        media_ + "\\histoire.rtf",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
        "\\f0\\fs24 Il \\'e9tait une fois \\cf1\\b une \\'eele\\b0\\cf0 .\\par Fin.\\par}");
}

// Creates the page table afresh and fills it from projectPages(). It must run before the page
// functions, as openPage() opens pages that are expected to exist.
void ReferenceProject::makePages() {
    auto& table = ws_.files.store.table();
    table.create(ws_.folders.pageTablePath());
    long k = 1;
    for (const PageOfProject& p : projectPages()) {
        PageRecord r;
        r.PageNumber = p.number;
        r.Title = p.title;
        r.FileName = p.fileName;
        r.Description = "Page " + std::to_string(p.number) + " de la visite";
        // All pages share one keyword and split on the other, so the index has words of different
        // reach: visite is on seven pages, ciel on four (1, 3, 5, 7) and the third word on three
        // (2, 4, 6).
        r.Keywords = p.number % 2 ? "visite;ciel" : "visite;pr\xE9";
        r.Author = "Auteur";
        table.put(k++, r);
    }
    table.at(1);
}

// Loads a page into the editor unless it is there already, which lets the helpers name the page at
// each call without loading it again for each element.
void ReferenceProject::openPage(int page) {
    // openPage_ is right only while nothing else changes the editor's page. Page numbers begin at
    // 1, so setting it to 0, as build() and confirmEveryElement() do, forces the next call to
    // load.
    if (openPage_ == page) return;
    // The former page's elements are closed and its grid cleared before the new page is opened.
    // Cells left in the grid would make cellSubject() take an empty cell of the new page for a
    // filled one.
    ws_.files.store.actions().close();
    ClearPageGrid(ws_.editor);
    FillPageCombo(ws_, page);
    ws_.editor.CurrentPage = page;
    OpenPageForEditing(ws_, page);
    openPage_ = page;
}

// Describes a cell for a dialog: a cell already in the grid is edited, an empty one is new.
// Storing an element and coming back to its cell therefore leads to Edit.
ElementDialogSubject ReferenceProject::cellSubject(int page, int column, int row) {
    openPage(page);
    // CurrentCellSubject() is given no cell, only the workspace and the mode, so the column and
    // row have to be set in the editor first. The page is opened before that.
    ws_.editor.CurrentColumn = column;
    ws_.editor.CurrentRow = row;
    const bool shown = !ws_.editor.Grid.isEmpty(column, row);
    return CurrentCellSubject(ws_, shown ? ElementDialogMode::Edit : ElementDialogMode::New);
}

// Runs the form as a modal dialog and saves what it yields. The handler is registered first
// because RunElementDialog() returns only once the dialog is over; in between, the handler fills
// the form through drive, presses OK and hands back the form's result.
void ReferenceProject::store(int page, int column, int row, ElementDialog& form,
                             const std::function<void(QDialog&)>& drive) {
    f_.prompts.expectModal([&](QDialog& d) {
        drive(d);
        form.okButton->click();
        return form.result();
    });
    const std::optional<ElementDialogResult> confirmed = RunElementDialog(ws_.prompts, form);
    // Without a confirmed result there is nothing to store, and this assertion leaves before the
    // optional is read on the next line.
    ASSERT_TRUE(confirmed) << "page " << page << " cell " << column << "," << row;
    ASSERT_TRUE(StoreDialogResult(ws_, *confirmed)) << "page " << page << " cell " << column << "," << row;
    // Checked after each element, so that a prompt that was queued and never raised fails with the
    // page and cell it was meant for, and does not answer a later element's prompt.
    EXPECT_TRUE(f_.prompts.allAnswered()) << "page " << page << " cell " << column << "," << row;
}

// The step shared by all the element helpers: make the form of the given type for the cell, then
// let store() run it. The type must suit the row, since confirmEveryElement() picks the dialog
// from the row alone.
template <typename Form>
void ReferenceProject::author(int page, int column, int row,
                              const std::function<void(Form&)>& drive) {
    // cellSubject() runs before the form is constructed, so the form already finds its page loaded
    // and its cell current.
    Form form(ws_, cellSubject(page, column, row));
    // The dialog handed to the handler is cast back to the type that was made; any other dialog
    // would make the cast throw std::bad_cast.
    store(page, column, row, form, [&](QDialog& d) { drive(dynamic_cast<Form&>(d)); });
}

// Places a picture from the media folder. A negative appearMode or effect leaves that combo as the
// form set it, which is how a caller varies one of the two.
void ReferenceProject::picture(int page, int column, int row, const std::string& file,
                               int appearMode, int effect,
                               const std::optional<ElementAction>& endAction) {
    author<PictureDialog>(page, column, row, [&](PictureDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.chooseFileButton->click();
        if (appearMode >= 0) f.appearModeCombo->setCurrentIndex(appearMode);
        if (effect >= 0) f.effectCombo->setCurrentIndex(effect);
        f.durationEdit->setText("1");
        // The place follows from the cell, so that pictures are shifted and do not cover each
        // other entirely: row 6 in column 2 gives left 20 + 30 * 2 = 80 and top 20 + 25 * 1 = 45.
        setBox(f, 20 + 30 * (row - 4), 20 + 25 * (column - 1), 120, 90);
        if (endAction) setAction(ws_, f, *endAction, false);
    });
}

void ReferenceProject::pictureMarker(int page, int column, int row) {
    author<PictureDialog>(page, column, row, [](PictureDialog& f) { f.markerChoice->click(); });
}

// A background is the picture dialog in row 3. The colour is queued for the swatch, not for the
// radio button, and the swatch is set off by emitting its signal.
void ReferenceProject::colourBackground(int page, int column, std::int32_t colour) {
    author<PictureDialog>(page, column, 3, [&](PictureDialog& f) {
        f.plainColourRadio->click();
        f_.prompts.expectColour(colour);
        emit f.plainColourSwatch->clicked();
    });
}

void ReferenceProject::pictureBackground(int page, int column, const std::string& file) {
    author<PictureDialog>(page, column, 3, [&](PictureDialog& f) {
        // Choosing the picture kind opens the chooser.
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.fileRadio->click();
    });
}

// Each colour is queued just before its own swatch is set off, so the first goes to the start of
// the gradient and the second to its end.
void ReferenceProject::gradientBackground(int page, int column, std::int32_t from,
                                          std::int32_t to) {
    author<PictureDialog>(page, column, 3, [&](PictureDialog& f) {
        f.gradientRadio->click();
        f_.prompts.expectColour(from);
        emit f.gradientStartColourSwatch->clicked();
        f_.prompts.expectColour(to);
        emit f.gradientEndColourSwatch->clicked();
    });
}

void ReferenceProject::text(int page, int column, int row, const std::string& words, int effect,
                            const std::optional<ElementAction>& endAction) {
    author<TextDialog>(page, column, row, [&](TextDialog& f) {
        f.textMemo->setPlainText(QString::fromStdString(cp1252ToUtf8(words)));
        if (effect >= 0) f.effectCombo->setCurrentIndex(effect);
        // Rows 30, 31 and 32 give tops of 20, 60 and 100. At a height of 36 the lines stay 4
        // apart.
        setBox(f, 300, 20 + 40 * (row - 30), 300, 36);
        if (endAction) setAction(ws_, f, *endAction, false);
    });
}

void ReferenceProject::textMarker(int page, int column, int row) {
    author<TextDialog>(page, column, row, [](TextDialog& f) { f.markerChoice->click(); });
}

// With afterClick false the zone runs its action on appearing, without waiting for a click. The
// size is fixed at 60 by 30, and callers space their zones accordingly.
void ReferenceProject::zone(int page, int column, int row, const ElementAction& action, int left,
                            int top, bool afterClick) {
    author<ClickZoneDialog>(page, column, row, [&](ClickZoneDialog& f) {
        setAction(ws_, f, action, afterClick);
        setBox(f, left, top, 60, 30);
    });
}

void ReferenceProject::zoneMarker(int page, int column, int row) {
    author<ClickZoneDialog>(page, column, row, [](ClickZoneDialog& f) { f.markerChoice->click(); });
}

void ReferenceProject::keywordIndex(int page, int column) {
    // setBox() writes all four fields, so the height the form proposes is read and put back
    // unchanged; only the place and the width are chosen here.
    author<KeywordIndexDialog>(page, column, 60,
                     [](KeywordIndexDialog& f) { setBox(f, 20, 400, 300, f.heightEdit->text().toInt()); });
}

void ReferenceProject::keywordIndexMarker(int page, int column) {
    author<KeywordIndexDialog>(page, column, 60, [](KeywordIndexDialog& f) { f.markerChoice->click(); });
}

// The animated picture is the same GIF each time; the path kind and the option, both combo
// positions, are what vary. The free path is filled in only when one is given.
void ReferenceProject::animation(int page, int column, int row, int pathKind, int option,
                                 const std::string& freePath,
                                 const std::optional<ElementAction>& endAction) {
    author<AnimationDialog>(page, column, row, [&](AnimationDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\soleil.gif");
        f.chooseFileButton->click();
        f.motionCombo->setCurrentIndex(pathKind);
        f.speedCombo->setCurrentIndex(option);
        if (!freePath.empty()) f.freePathEdit->setText(QString::fromStdString(freePath));
        f.durationEdit->setText("1");
        // Start and arrival run against each other across rows 26 to 29: row 26 goes from left 40
        // to 500, row 29 from 340 to 200, each from top 300 up to 40.
        setBox(f, 40 + 100 * (row - 26), 300, 64, 64);
        f.arrivalLeftEdit->setText(QString::number(500 - 100 * (row - 26)));
        f.arrivalTopEdit->setText("40");
        if (endAction) setAction(ws_, f, *endAction, false);
    });
}

void ReferenceProject::animationMarker(int page, int column, int row) {
    author<AnimationDialog>(page, column, row, [](AnimationDialog& f) { f.markerChoice->click(); });
}

void ReferenceProject::longText(int page, int column, const std::string& document) {
    author<LongTextDialog>(page, column, 61, [&](LongTextDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + document);
        f.chooseFileButton->click();
        setBox(f, 320, 200, 300, 200);
    });
}

void ReferenceProject::longTextMarker(int page, int column) {
    author<LongTextDialog>(page, column, 61, [](LongTextDialog& f) { f.markerChoice->click(); });
}

// click() flips a check box, where setChecked() would set it. These calls rely on the state a new
// form starts in, so they suit a cell not filled before.
void ReferenceProject::variables(int page, int column) {
    author<VariablesDialog>(page, column, 62, [](VariablesDialog& f) {
        f.inputBoxCheck->click();
        f.variable1Check->click();
        f.variable2Check->click();
        f.leftEdit->setText("600");
        f.topEdit->setText("20");
    });
}

// Fills the same dialog as variables(), with two calculations and a conditional jump added. Each
// section's check box is clicked before the fields that belong to it are filled.
void ReferenceProject::variablesJump(int page, int column, int toPage) {
    author<VariablesDialog>(page, column, 62, [&](VariablesDialog& f) {
        f.inputBoxCheck->click();
        f.variable1Check->click();
        f.variable2Check->click();
        f.calculationsCheck->click();
        // variable 1 = 5; variable 2 = "l'été & l'île (2)"
        f.calculation1TargetCombo->setCurrentIndex(1);
        f.calculation1SourceCombo->setCurrentIndex(0);
        f.calculation1ValueEdit->setText("5");
        f.calculation2TargetCombo->setCurrentIndex(2);
        f.calculation2SourceCombo->setCurrentIndex(0);
        // This text goes straight into a Qt field, so it is written in UTF-8, unlike the
        // Windows-1252 texts that pass through cp1252ToUtf8().
        f.calculation2ValueEdit->setText(
            QString::fromUtf8("l'\xC3\xA9t\xC3\xA9 & l'\xC3\xAEle (2)"));
        // when variable 1 >= 5, to the page, the variables carried along
        f.jumpCheck->click();
        // The condition holds by construction: the first calculation sets variable 1 to 5 and the
        // test is 5 >= 5, so the jump is taken. Changing one of the two values without the other
        // can stop it.
        f.condition2Radio->click();
        f.condition2VariableCombo->setCurrentIndex(1);
        f.condition2RelationCombo->setCurrentIndex(3);
        f.condition2ValueEdit->setText("5");
        chooseText(ws_, *f.actionCombo, 281);
        f.actionParamEdit->setText(QString::number(toPage));
        f.leftEdit->setText("600");
        f.topEdit->setText("20");
    });
}

void ReferenceProject::variablesMarker(int page, int column) {
    author<VariablesDialog>(page, column, 62, [](VariablesDialog& f) { f.markerChoice->click(); });
}

// Sound belongs to row 1 and video to row 2. The end action is set to run without a click, through
// the same setAction() the pictures use.
void ReferenceProject::sound(int page, int column, const std::string& file,
                             const std::optional<ElementAction>& endAction) {
    author<SoundDialog>(page, column, 1, [&](SoundDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.chooseFileButton->click();
        if (endAction) setAction(ws_, f, *endAction, false);
    });
}

void ReferenceProject::video(int page, int column, const std::string& file,
                             const std::optional<ElementAction>& endAction) {
    author<VideoDialog>(page, column, 2, [&](VideoDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.chooseFileButton->click();
        if (endAction) setAction(ws_, f, *endAction, false);
    });
}

void ReferenceProject::videoMarker(int page, int column) {
    author<VideoDialog>(page, column, 2, [](VideoDialog& f) { f.markerChoice->click(); });
}

// The action is filled in directly, not by setAction(), so the choice between click and appearance
// stays as the form has it.
void ReferenceProject::character(int page, int column, const std::string& file) {
    author<CharacterDialog>(page, column, 24, [&](CharacterDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.chooseFileButton->click();
        f.arrivalLeftEdit->setText("500");
        f.arrivalTopEdit->setText("40");
        f.mouseDragCheck->setChecked(true);
        chooseText(ws_, *f.actionCombo, 281);
        f.actionParamEdit->setText("1");
    });
}

void ReferenceProject::panorama(int page, int column, const std::string& file) {
    author<PanoramaDialog>(page, column, 25, [&](PanoramaDialog& f) {
        f_.prompts.expectPath(PromptKind::OpenFile, media_ + "\\" + file);
        f.chooseFileButton->click();
    });
}

// Meant for rows 24 and 25 alone: any row other than 24 is given the panorama dialog.
void ReferenceProject::pictureKindMarker(int page, int column, int row) {
    if (row == 24)
        author<CharacterDialog>(page, column, row, [](CharacterDialog& f) { f.markerChoice->click(); });
    else
        author<PanoramaDialog>(page, column, row, [](PanoramaDialog& f) { f.markerChoice->click(); });
}

// Column 1 has the background, a picture and the greeting; column 2 adds pictures and the link to
// page 2. The markers in column 3 stand in rows 4 and 30, the rows of the first picture and the
// greeting.
void ReferenceProject::homePage() {
    colourBackground(1, 1, 0x00F0E0D0);
    picture(1, 1, 4, "ciel.jpg");
    text(1, 1, 30, "Bienvenue \xE0 la visite : \xAB l'\xE9t\xE9 \xBB et \"les \xEEles\"");
    picture(1, 2, 5, "pre.png");
    // The metafiles, which current browsers show by their renderings, and an icon.
    picture(1, 2, 6, "plan.wmf");
    picture(1, 2, 7, "plan.emf");
    picture(1, 2, 8, "icone.ico");
    zone(1, 2, 50, {281, "2", ""}, 500, 400);
    pictureMarker(1, 3, 4);
    textMarker(1, 3, 30);
}

void ReferenceProject::appearancePage() {
    gradientBackground(2, 1, 0x00FF8000, 0x000080FF);
    PictureDialog probe(ws_, ElementDialogSubject{}); // a probe of the lists, never run
    FillAppearModeCombo(ws_.language, *probe.appearModeCombo);
    const int modes = probe.appearModeCombo->count();
    const char* files[] = {"ciel.jpg", "pre.png", "soleil.gif", "mur.bmp"};
    // Four modes to a column, each on a row of its own: mode 5 goes to column 2, row 9, with
    // pre.png. The limit of 20 keeps the last at row 23, since row 24 belongs to the character
    // dialog.
    for (int m = 0; m < modes && m < 20; ++m)
        picture(2, 1 + m / 4, 4 + m, files[m % 4], m);
    keywordIndex(2, 1);
    // Every path kind, the last a free list of points, with each motion option; the first
    // animation, once arrived, goes to the last page at its second column.
    AnimationDialog animations(ws_, ElementDialogSubject{}); // a probe of the lists, never run
    FillAnimModeCombo(ws_.language, *animations.motionCombo);
    FillAnimOptionCombo(ws_.language, *animations.speedCombo);
    const int kinds = animations.motionCombo->count();
    // Four kinds to a column from column 5, on rows 26 to 29: kind 5 goes to column 6, row 27. The
    // options are taken in turn and start again when there are fewer of them than kinds.
    for (int k = 0; k < kinds; ++k)
        animation(2, 5 + k / 4, 26 + k % 4, k, k % animations.speedCombo->count(),
                  k == kinds - 1 ? "40 300 200 100 400 250 500 40" : "",
                  k == 0 ? std::optional<ElementAction>({283, "6", "2"}) : std::nullopt);
    // The marker always falls after the last animation: with 10 kinds that one is in column 7 and
    // the marker in column 5 + 2 + 1 = 8.
    animationMarker(2, 5 + kinds / 4 + 1, 26);
}

void ReferenceProject::effectsPage() {
    PictureDialog probe(ws_, ElementDialogSubject{}); // a probe of the lists, never run
    FillEffectCombo(ws_.language, *probe.effectCombo, EffectList::Long);
    // The count comes from the filled combo, so a new effect gets its picture without a change
    // here. Effect 45 would stand in column 3, row 9, with ciel.jpg because it is odd.
    const int effects = probe.effectCombo->count();
    colourBackground(3, 1, 0x00E0E0FF);
    // One picture per effect, twenty rows a column.
    for (int e = 0; e < effects; ++e)
        picture(3, 1 + e / 20, 4 + e % 20, e % 2 ? "ciel.jpg" : "soleil.gif", -1, e);
    longText(3, 1, "plan.html");
    // The background's marker, after the last effect, clears the page.
    pictureMarker(3, 2 + (effects - 1) / 20, 3);
}

void ReferenceProject::actionsPage() {
    const std::string document = media_ + "\\notice.txt";
    // Every action kind: each as the click action of a zone and as the end action of a
    // picture.
    const std::vector<ElementAction> actions = {
        {281, "1", ""},
        {282, "1", ""},
        {283, "5", "2"},
        {284, "fin.html", ""},
        {285, kReferenceWebAddress, ""},
        {286, kReferenceWebAddress, ""},
        {897, kReferenceWebAddress, ""},
        {287, "", ""},
        {291, "", ""},
        {292, document, ""},
        {299, document, ""},
        {294, "visite@example.org", ""},
        {295, "", ""},
        {374, "", ""},
        {377, "", ""},
        {379, "6", ""},
        {288, "1", ""},
        {289, "1", ""},
        {290, "1", ""},
        {293, "1", ""},
    };
    colourBackground(4, 1, 0x00FFFFFF);
    // Once the sound has played it starts the video, and once the video has played it
    // stops the sound.
    sound(4, 1, "musique.wav", ElementAction{288, "1", ""});
    video(4, 1, "film.avi", ElementAction{290, "1", ""});
    // The 20 actions fill rows 50 to 59 of columns 1 and 2, short of row 60, the keyword index's.
    // On the page they lie eight to a line: number 13 is at column 2, row 53, left 370, top 60.
    // Steps of 70 by 40 keep zones of 60 by 30 apart.
    int n = 0;
    for (const ElementAction& a : actions) {
        zone(4, 1 + n / 10, 50 + n % 10, a, 20 + 70 * (n % 8), 20 + 40 * (n / 8));
        ++n;
    }
    text(4, 1, 30, "Chaque zone m\xE8ne ailleurs");
    // The end actions in column 3; a jump within the page would play the column again, so
    // the column's jump goes on to the next column and comes last.
    const char* files[] = {"ciel.jpg", "pre.png", "soleil.gif", "mur.bmp"};
    // Nineteen actions take rows 4 to 22 and the jump below takes row 23, the last before the
    // character's row 24. Another action in the list would push the jump out of the picture rows.
    int row = 4;
    for (const ElementAction& a : actions)
        if (a.kind != 282) {
            picture(4, 3, row, files[row % 4], -1, -1, a);
            ++row;
        }
    picture(4, 3, row, "ciel.jpg", -1, -1, ElementAction{282, "4", ""});
    // Column 4 is where the jump above leads. It holds the video's marker and a text in a row not
    // used before on this page.
    videoMarker(4, 4);
    text(4, 4, 31, "Apr\xE8s les actions");
}

// The texts carry quotes of both sorts, a backslash, a closing script tag and accents, characters
// that mean something in HTML or in a script and have to come through as plain text.
void ReferenceProject::textsPage() {
    TextDialog probe(ws_, ElementDialogSubject{}); // a probe of the lists, never run
    FillEffectCombo(ws_.language, *probe.effectCombo, EffectList::Long);
    pictureBackground(5, 1, "pre.png");
    text(5, 1, 30, "Premi\xE8re ligne \xE0 l'ombre", 1);
    // Once shown, the second line opens the notice.
    text(5, 2, 31, "Des \"guillemets\" et des 'apostrophes' \\ et </script>", 2,
         ElementAction{292, media_ + "\\notice.txt", ""});
    text(5, 3, 32,
         "Caf\xE9, cr\xE8me br\xFBl\xE9"
         "e, \xE7"
         "a va ?");
    // A zone that acts as soon as it appears: it plays the page's sound.
    zone(5, 3, 51, {293, "1", ""}, 200, 400, false);
    textMarker(5, 4, 31);
    zone(5, 4, 50, {281, "6", ""}, 20, 400);
    zoneMarker(5, 5, 50);
    longText(5, 1, "histoire.rtf");
    longTextMarker(5, 4);
    // Last, the variables are set and carried to the last page.
    variablesJump(5, 5, 6);
}

void ReferenceProject::lastPage() {
    colourBackground(6, 1, 0x00C0FFC0);
    text(6, 1, 30, "Fin de la visite");
    picture(6, 2, 4, "mur.bmp");
    zone(6, 2, 50, {281, "1", ""}, 20, 400);
    // This zone is the link to page 7, the page that is created and left empty.
    zone(6, 2, 51, {281, "7", ""}, 200, 400);
    keywordIndex(6, 2);
    longText(6, 1, "notice.txt");
    // The form shows the variables the page was reached with.
    variables(6, 1);
    // The Flash film goes through the video dialog like the AVI of page 4.
    video(6, 3, "anim\xE9.swf");
    character(6, 1, "soleil.gif");
    panorama(6, 2, "vallee.jpg");
    pictureKindMarker(6, 4, 24);
    pictureKindMarker(6, 4, 25);
    keywordIndexMarker(6, 4);
    longTextMarker(6, 4);
    variablesMarker(6, 5);
}

// The media come first because the dialogs choose among them, and the page table before any page
// is opened. At the end the elements are closed and openPage_ is reset, so that later work starts
// by loading its page.
void ReferenceProject::build() {
    makeMedia();
    makePages();
    homePage();
    appearancePage();
    effectsPage();
    actionsPage();
    textsPage();
    lastPage();
    ws_.files.store.actions().close();
    openPage_ = 0;
}

// Generates the site into the folder returned. The message about the file name is queued before
// generation, which raises it; only its beginning is compared, and the last check fails if it
// never came.
std::string ReferenceProject::publish() {
    const Publication publication = MakePublication(ws_, PublishDialogStart(ws_));
    CreateSiteFolders(publication);
    // A media file whose name is no plain web name is copied under a cleaned one, and
    // the author is told so.
    f_.prompts.expectStartingWith(PromptKind::MessageOk,
                                  ws_.language.text(Text::IncorrectFileName) + " anim\xE9.swf", mrOk);
    ListAllPagesForBuild(ws_.files);
    GeneratorLists lists;
    NoProgress progress;
    GenerateProjectPages(ws_, publication.PublishFolder, progress, GenerationMode::Publish, lists,
                         publication.generation);
    EXPECT_TRUE(f_.prompts.allAnswered());
    return publication.PublishFolder;
}

// Generates into the work folder, with no site folders made and no prompt queued. The page list is
// drawn up again first, as in publish().
void ReferenceProject::preview() {
    ListAllPagesForBuild(ws_.files);
    GeneratorLists lists;
    NoProgress progress;
    GenerateProjectPages(ws_, ws_.folders.workFolder(), progress, GenerationMode::Preview, lists);
}

// Opens each stored element in its dialog and confirms it with nothing changed, which passes every
// element through reading and storing once more.
void ReferenceProject::confirmEveryElement() {
    openPage_ = 0; // the project may have been opened again since
    for (const int page : pageNumbers()) {
        openPage(page);
        // The cells are copied out before any dialog runs, because store() writes to the same
        // elements this loop would otherwise be walking through. Records that are not live are
        // passed over.
        std::vector<std::pair<int, int>> cells;
        for (const ElementRecord& r : ws_.files.store.actions().all())
            if (r.isLive()) cells.emplace_back(r.Column, r.Row);
        for (const auto& [column, row] : cells) {
            std::unique_ptr<ElementDialog> form;
            const ElementDialogSubject subject = cellSubject(page, column, row);
            // The row alone decides the dialog, as it did when the element was made.
            switch (ElementDialogOfRow(row)) {
            case ElementDialogKind::Sound: form = std::make_unique<SoundDialog>(ws_, subject); break;
            case ElementDialogKind::Video: form = std::make_unique<VideoDialog>(ws_, subject); break;
            case ElementDialogKind::Picture: form = std::make_unique<PictureDialog>(ws_, subject); break;
            case ElementDialogKind::Text: form = std::make_unique<TextDialog>(ws_, subject); break;
            case ElementDialogKind::Character: form = std::make_unique<CharacterDialog>(ws_, subject); break;
            case ElementDialogKind::Panorama: form = std::make_unique<PanoramaDialog>(ws_, subject); break;
            case ElementDialogKind::ClickZone: form = std::make_unique<ClickZoneDialog>(ws_, subject); break;
            case ElementDialogKind::KeywordIndex: form = std::make_unique<KeywordIndexDialog>(ws_, subject); break;
            case ElementDialogKind::Animation: form = std::make_unique<AnimationDialog>(ws_, subject); break;
            case ElementDialogKind::LongText: form = std::make_unique<LongTextDialog>(ws_, subject); break;
            case ElementDialogKind::Variables: form = std::make_unique<VariablesDialog>(ws_, subject); break;
            // The continue belongs to the loop over the cells, so a row without a dialog is
            // reported and skipped, and the empty form never reaches store().
            default: ADD_FAILURE() << "no dialog for row " << row; continue;
            }
            // The handler does nothing to the form, so store() only presses OK. No prompt is
            // queued either, so confirming an unchanged element is expected to ask nothing.
            store(page, column, row, *form, [](QDialog&) {});
        }
    }
}

} // namespace stelvane::testing
