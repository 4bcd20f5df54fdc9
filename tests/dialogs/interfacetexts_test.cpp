// Every form and message box of the program, walked offscreen in the French and in the
// English interface over a project whose files lie in a folder of the file system: what
// the forms and messages show names paths in the system's form, never in the stored one,
// and speaks the interface language only; once shown, every label that names a field
// reaches it by a mnemonic of its own, a button goes without one only when no letter of
// its caption is free, every top menu opens with Alt and a plain letter, and no control is
// cut short or lies over another.
#include "dialogs/animation/animationdialog.h"
#include "workspace/workspace.h"
#include "dialogs/character/characterdialog.h"
#include "dialogs/clickzone/clickzonedialog.h"
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "dialogs/longtext/longtextdialog.h"
#include "dialogs/panorama/panoramadialog.h"
#include "dialogs/picture/picturedialog.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "dialogs/slideshow/slideshowwizard.h"
#include "dialogs/sound/sounddialog.h"
#include "dialogs/text/textdialog.h"
#include "dialogs/variables/variablesdialog.h"
#include "dialogs/video/videodialog.h"
#include "dialogfixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "positioning/positioningeditor.h"
#include "positioning/positionsbox.h"
#include "rendering/storyboard.h"
#include "shownmnemonics.h"
#include "ui/aboutbox.h"
#include "ui/keyworddialog.h"
#include "ui/keywordlistdialog.h"
#include "ui/mainwindow.h"
#include "ui/mediacopydialog.h"
#include "ui/messageboxes.h"
#include "ui/pagechooser.h"
#include "ui/pagedialog.h"
#include "ui/pastefieldsdialog.h"
#include "ui/printlisting.h"
#include "ui/programsettingsdialog.h"
#include "ui/projectfilelistdialog.h"
#include "ui/projectsettingsdialog.h"
#include "ui/publishdialog.h"
#include "ui/publishprogress.h"
#include "ui/splash.h"
#include "ui/welcomedialog.h"
#include "workspace/errormessages.h"
#include "workspace/languagefile.h"
#include "workspace/notices.h"
#include "workspace/programsettings.h"
#include "workspace/projectfiles.h"
#include "workspace/actionkinds.h"

#include <gtest/gtest.h>
#include <map>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

namespace stelvane::testing {
namespace {

// A stored path (Windows form) anywhere in a text: a drive form or a path from the root
// in backslashes.
const QRegularExpression kStoredPath(R"((^|[\s("'«])([A-Za-z]:\\|\\[^\s\\]+\\))");
// Common English words that have no place in the French interface.
const QRegularExpression kEnglishWords(R"(\b(not|valid|cannot|failed|running|folder|value|undo|file|the|of)\b)",
                                       QRegularExpression::CaseInsensitiveOption);
// Common French words and letters that have no place in the English interface.
const QRegularExpression kFrenchWords(
    R"([éèêàçùûôîœ]|\b(le|la|les|des|du|une|est|pas|fichier|dossier|introuvable|annuler|ouvrir|fermer|)"
    R"(enregistrer|couleur|gauche|haut|largeur|hauteur|colonne|aller|modifier|oui|non|projets?)\b)",
    QRegularExpression::CaseInsensitiveOption);

struct Shown {
    std::string where;
    QString text;
};

// Whether one of its parent's layouts places the widget.
bool laidOut(QWidget& w) {
    for (QLayout* layout : w.parentWidget()->findChildren<QLayout*>())
        if (layout->indexOf(&w) >= 0) return true;
    return false;
}

// A control whose own window puts it where its text is cut: smaller than its text needs,
// or reaching out of its parent, or over a sibling shown beside it.
void expectNothingCutOrOverlapping(QWidget& form, const std::string& where) {
    const auto name = [](const QWidget* w) {
        return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    };
    const auto rect = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form) || w->window() != &form) continue;
        QWidget* parent = w->parentWidget();
        // What a scroll area holds is scrolled, not cut; the parts of a spin box or a combo
        // box are theirs; a control placed by hand over a picture (the editor's grips, the
        // toolbar's buttons over its strip) lies there by design: the layouts' controls are
        // the ones a window sizes and places.
        if (!parent || qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QComboBox*>(parent) || !laidOut(*w))
            continue;
        // An empty label (a picture the program folder lacks) shows nothing to cut.
        if (const auto* label = qobject_cast<QLabel*>(w);
            label && label->text().isEmpty() && label->pixmap().isNull())
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            const QSize needs = w->minimumSizeHint();
            const auto* label = qobject_cast<QLabel*>(w);
            const bool wraps = label && label->wordWrap();
            EXPECT_TRUE((w->width() >= needs.width() || wraps) && w->height() >= needs.height())
                << where << ": " << name(w) << " is cut: " << w->width() << "x" << w->height()
                << " for " << needs.width() << "x" << needs.height();
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << where << ": " << name(w) << " at " << rect(w->geometry()) << " reaches out of "
                << name(parent) << " " << rect(parent->rect());
        }
        for (QObject* other : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(other);
            if (!sibling || sibling <= w || sibling->isWindow() || !sibling->isVisibleTo(&form) ||
                !laidOut(*sibling))
                continue;
            EXPECT_FALSE(w->geometry().intersects(sibling->geometry()))
                << where << ": " << name(w) << " at " << rect(w->geometry()) << " overlaps " << name(sibling)
                << " at " << rect(sibling->geometry());
        }
    }
}

// The same on each page of the dialog's tabs, with the look of each.
void expectDistinctMnemonics(QWidget& form, const std::string& where) {
    form.show();
    ExpectMnemonicsShown(form, where);
    expectNothingCutOrOverlapping(form, where);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int k = 0; k < tabs->count(); ++k) {
            if (k == shown || !tabs->isTabVisible(k)) continue;
            tabs->setCurrentIndex(k);
            ExpectMnemonicsShown(form, where + " tab " + std::to_string(k));
            expectNothingCutOrOverlapping(form, where + " tab " + std::to_string(k));
        }
        tabs->setCurrentIndex(shown);
    }
    form.hide();
}

// Each top menu opens with Alt and a plain letter, which a US and a French keyboard both
// type without a dead key or a shift.
void expectMenusReachableByPlainLetters(QMainWindow& window) {
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->isVisible() || top->text().isEmpty()) continue;
        const QKeySequence key = QKeySequence::mnemonic(top->text());
        ASSERT_FALSE(key.isEmpty()) << top->text().toStdString() << " has no mnemonic";
        const int letter = key[0].key();
        EXPECT_TRUE(letter >= Qt::Key_A && letter <= Qt::Key_Z)
            << top->text().toStdString() << " opens with Alt+" << key.toString().toStdString();
    }
}

struct InterfaceWalk : DialogFixture {
    explicit InterfaceWalk(const std::string& language) {
        ws.language.Name = language;
        EXPECT_TRUE(LoadLanguageTexts(ws));
        ws.project.Folder = program.folder();
        ws.project.FileName = program.path("visite.KTV");
        program.writeFile("visite.KTB", "");
        picture = makePicture("media\\balle.png", 40, 30);
        ElementRecord pictureElement = element(5, 1, picture, QRect(10, 10, 40, 30));
        pictureElement.HoverPicture = picture;
        ElementRecord zone = element(50, 2, "zone", QRect(0, 0, 20, 20));
        zone.ActionKind = ActionKindText(ws.language, ActionKind::OpenLink);
        zone.ActionParam1 = program.path("doc\\x.pdf");
        openPage({element(3, 1, picture), pictureElement, element(1, 1, "\\lost\\son.wav"),
                  element(2, 1, "\\lost\\film.avi"), element(61, 1, "\\lost\\texte.rtf"),
                  element(30, 1, "Bonjour", QRect(0, 0, 80, 20)), zone});
        prompts.walk([this](QDialog& form) {
            collect(form, form.objectName().toStdString());
            expectDistinctMnemonics(form, form.objectName().toStdString());
        });
    }

    void add(const std::string& where, const QString& text) {
        if (!text.trimmed().isEmpty()) shown.push_back({where, text});
    }
    // Every text a form shows: its title, captions, fields, lists, menus and tooltips.
    void collect(QWidget& form, const std::string& where) {
        add(where, form.windowTitle());
        QList<QWidget*> widgets = form.findChildren<QWidget*>();
        widgets.prepend(&form);
        for (QWidget* w : widgets) {
            const std::string at = where + "/" + w->objectName().toStdString();
            add(at, w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w)) add(at, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) add(at, b->text());
            if (auto* e = qobject_cast<QLineEdit*>(w)) add(at, e->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) add(at, g->title());
            if (auto* p = qobject_cast<QPlainTextEdit*>(w)) add(at, p->toPlainText());
            if (auto* t = qobject_cast<QTextEdit*>(w)) add(at, t->toPlainText());
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int k = 0; k < c->count(); ++k) add(at, c->itemText(k));
            if (auto* list = qobject_cast<QListWidget*>(w))
                for (int k = 0; k < list->count(); ++k) add(at, list->item(k)->text());
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int k = 0; k < tabs->count(); ++k) add(at, tabs->tabText(k));
            for (QAction* a : w->actions()) {
                add(at, a->text());
                add(at, a->toolTip());
                if (a->menu())
                    for (QAction* item : a->menu()->actions()) add(at, item->text());
            }
        }
    }
    template <typename Form> void walkForm(Form& form, const std::string& where) {
        collect(form, where);
        if constexpr (std::is_base_of_v<QMainWindow, Form>) {
            expectMenusReachableByPlainLetters(form);
            form.show();
            expectNothingCutOrOverlapping(form, where);
            form.hide();
        } else {
            expectDistinctMnemonics(form, where);
        }
    }
    // The messages, questions and chooser titles the walk met, as their boxes show them.
    void collectPrompts() {
        for (const ShownPrompt& p : prompts.shown())
            if (p.kind != PromptKind::RunModal && p.kind != PromptKind::OpenInBrowser &&
                p.kind != PromptKind::StartProgram)
                add(std::string("prompt ") + kindName(p.kind), fromCp1252(p.text));
    }
    // What the walk met names paths in the system's form and holds no word of the other
    // language (the page's own content aside: "Bonjour" is the author's text).
    void expectSystemFormAndLanguage() {
        collectPrompts();
        ASSERT_FALSE(shown.empty());
        const bool french = ws.language.Name == "FRENCH";
        for (const Shown& s : shown) {
            EXPECT_FALSE(kStoredPath.match(s.text).hasMatch())
                << s.where << " shows a stored path: " << s.text.toStdString();
            if (s.text == "Bonjour" || s.text.contains("balle.png") || s.text.contains("visite.KTB")) continue;
            EXPECT_FALSE((french ? kEnglishWords : kFrenchWords).match(s.text).hasMatch())
                << s.where << (french ? " speaks English: " : " speaks French: ") << s.text.toStdString();
        }
    }

    std::string picture;
    std::vector<Shown> shown;

    // The dialog of a row.
    std::unique_ptr<ElementDialog> dialogOfRow(int row) {
        switch (row) {
        case 1: return std::make_unique<SoundDialog>(ws);
        case 2: return std::make_unique<VideoDialog>(ws);
        case 24: return std::make_unique<CharacterDialog>(ws);
        case 25: return std::make_unique<PanoramaDialog>(ws);
        case 26: return std::make_unique<AnimationDialog>(ws);
        case 30: return std::make_unique<TextDialog>(ws);
        case 50: return std::make_unique<ClickZoneDialog>(ws);
        case 60: return std::make_unique<KeywordIndexDialog>(ws);
        case 61: return std::make_unique<LongTextDialog>(ws);
        case 62: return std::make_unique<VariablesDialog>(ws);
        default: return std::make_unique<PictureDialog>(ws);
        }
    }

    void walkElementDialogs() {
        const std::pair<int, int> cells[] = {{1, 3}, {1, 5}, {1, 1}, {1, 2}, {1, 61}, {1, 30}, {2, 50}};
        for (const auto& [column, row] : cells) {
            onCell(column, row, true);
            RunElementDialog(ws.prompts, *dialogOfRow(row));
        }
        // The dialogs with no element of theirs on the page, as they open on an empty cell.
        for (const int row : {24, 25, 26, 60, 62}) {
            onCell(3, row, false);
            RunElementDialog(ws.prompts, *dialogOfRow(row));
        }

        const auto fileEdit = std::find_if(shown.begin(), shown.end(), [](const Shown& s) {
            return s.where.ends_with("/fileEdit") && s.text.endsWith("balle.png");
        });
        ASSERT_NE(fileEdit, shown.end());
        EXPECT_EQ(fileEdit->text, fromCp1252(shownPath(picture)));
        expectSystemFormAndLanguage();
    }

    void walkProjectFormsAndTheMainWindow() {
        ProjectFileListDialog files(ws);
        files.listFiles();
        walkForm(files, "ProjectFileListDialog");
        ASSERT_GT(files.fileList->count(), 1);
        EXPECT_EQ(files.fileList->item(1)->text(), fromCp1252(shownPath(program.path("visite.KTB"))))
            << "the archive keeps the case of its file";
        MediaCopyDialog copy(ws);
        copy.proposeTargetFolder();
        walkForm(copy, "MediaCopyDialog");
        PageDialog page(ws);
        page.fillForm();
        walkForm(page, "PageDialog");
        PageChooser chooser(ws);
        chooser.listPages();
        walkForm(chooser, "PageChooser");
        KeywordListDialog keywordList(ws);
        keywordList.openList();
        walkForm(keywordList, "KeywordListDialog");
        ProjectSettingsDialog settings(ws);
        settings.loadSettings();
        walkForm(settings, "ProjectSettingsDialog");
        ProgramSettingsDialog programSettings(ws);
        programSettings.loadSettings();
        walkForm(programSettings, "ProgramSettingsDialog");
        PublishDialog publish(ws);
        walkForm(publish, "PublishDialog");
        KeywordDialog keyword(ws, 0);
        walkForm(keyword, "KeywordDialog");
        // The progress of a publication as it opens, then with what its run showed.
        Publication publication = MakePublication(ws, PublishDialogStart(ws));
        PublishProgress progress(ws, publication);
        walkForm(progress, "PublishProgress");
        progress.show();
        progress.startRun();
        collect(progress, "PublishProgress after its run");
        PasteFieldsDialog paste(ws, CellRange{});
        walkForm(paste, "PasteFieldsDialog");
        PrintRangeDialog print(ws);
        walkForm(print, "PrintRangeDialog");
        AboutBox about(ws);
        walkForm(about, "AboutBox");
        SplashWindow splash(ws);
        walkForm(splash, "SplashWindow");
        SlideshowWizard wizard(ws);
        wizard.prepareOptions();
        walkForm(wizard, "SlideshowWizard");
        SlideshowBuilderForm building(ws, SlideshowOptions{});
        walkForm(building, "SlideshowBuilderForm");
        PositioningEditor editor(ws);
        walkForm(editor, "PositioningEditor");
        PositionsBox positions(ws, editor, &editor);
        walkForm(positions, "PositionsBox");
        ProjectFiles projectFiles(ws);
        WelcomeDialog welcome(ws, projectFiles, [] {});
        welcome.offerChoices();
        walkForm(welcome, "WelcomeDialog");
        for (MessageBox* box : std::initializer_list<MessageBox*>{
                 new OkBox(ws), new YesNoCancelBox(ws), new OkCancelBox(ws)}) {
            box->setMessage(UnstorablePathNotice(ws.language, program.path("a\nb")));
            walkForm(*box, box->objectName().toStdString());
            delete box;
        }

        // The program folder's settings speak the walk's language.
        TextList programLines(kProgramSettingsLineCount, kNotSet);
        programLines[kLanguageLine] = ws.language.Name;
        writeTextLines(program.path("korrindale.ini"), programLines);
        MainWindow window(program.folder(), prompts, {"stelvane"});
        window.startUp();
        walkForm(window, "MainWindow");
        expectSystemFormAndLanguage();
    }

    void walkErrorsAndNotices() {
        const std::string path = program.path("media\\balle.png");
        const std::string stored = path.substr(2);
        for (int fault = int(Fault::CannotOpenFile); fault <= int(Fault::LastFileFault); ++fault)
            add("fault " + std::to_string(fault),
                fromCp1252(ErrorMessage(ws.language, FileError(Fault(fault), path))));
        for (const Fault f : {Fault::IntegerValue, Fault::DecimalValue})
            add("conversion", fromCp1252(ErrorMessage(ws.language, ConversionError(f, "abc"))));
        const std::vector<std::string> notices = {
            UnstorablePathNotice(ws.language, stored),
            ArchiveTooLargeNotice(ws.language, path),
            ProjectNotOpenedNotice(ws.language, path, ErrorMessage(ws.language, FileError(Fault::CannotReadFile, path))),
            MovieHeaderUnreadNotice(ws.language, stored),
            SlideshowCopyNotMadeNotice(ws.language, path, program.folder()),
            EmptySlideshowFolderNotice(ws.language, program.folder()),
            VariableValueSemicolonNotice(ws.language),
            VariablesProgramTooLongNotice(ws.language, 300, 249),
            PrinterNotStartedNotice(ws.language, "/tmp/a.pdf"),
            CopyTargetNotice(ws.language, "C:\\MEDIA"),
            FilesNotCopiedNotice(ws.language, {path, stored}),
            RenamedFileNotice(ws.language, "a b", "a-b.html"),
        };
        for (const std::string& n : notices) add("notice", fromCp1252(n));
        for (const ElementRecord& r : {element(5, 1, stored), element(1, 1, stored), element(61, 1, stored)})
            add("storyboard caption", fromCp1252(StoryboardCaption(ws, r)));
        for (const int n : {1012, 1013, 1014, 1078})
            add("text " + std::to_string(n), fromCp1252(ws.language.text(Text(n))));
        expectSystemFormAndLanguage();
    }
};

struct FrenchInterface : InterfaceWalk {
    FrenchInterface() : InterfaceWalk("FRENCH") {}
};
struct EnglishInterface : InterfaceWalk {
    EnglishInterface() : InterfaceWalk("ENGLISH") {}
};

TEST_F(FrenchInterface, ElementDialogsShowTheirFilesInTheSystemForm) { walkElementDialogs(); }
TEST_F(EnglishInterface, ElementDialogsShowTheirFilesInTheSystemForm) { walkElementDialogs(); }

TEST_F(FrenchInterface, ProjectFormsAndTheMainWindowShowPathsInTheSystemForm) {
    walkProjectFormsAndTheMainWindow();
}
TEST_F(EnglishInterface, ProjectFormsAndTheMainWindowShowPathsInTheSystemForm) {
    walkProjectFormsAndTheMainWindow();
}

TEST_F(FrenchInterface, EveryErrorAndNoticeIsInFrenchWithTheSystemForm) { walkErrorsAndNotices(); }
TEST_F(EnglishInterface, EveryErrorAndNoticeIsInEnglishWithTheSystemForm) { walkErrorsAndNotices(); }

} // namespace
} // namespace stelvane::testing
