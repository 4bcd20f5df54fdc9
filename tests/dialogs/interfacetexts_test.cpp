// Every form and message box of the program, walked offscreen in the French and in the
// English interface over a project whose files lie in a folder of the file system: what
// the forms and messages show names paths in the system's form, never in the stored one,
// and speaks the interface language only; once shown, every label that names a field
// reaches it by a mnemonic of its own, a button goes without one only when no letter of
// its caption is free, every top menu opens with Alt and a plain letter, and no control is
// cut short or lies over another. Under a dark desktop palette, every text of every form
// still stands out from what is painted behind it.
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
#include "workspace/services/errormessages.h"
#include "workspace/services/languagefile.h"
#include "workspace/services/notices.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/document/actionkinds.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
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

// The relative luminance of a colour and the contrast ratio of two, as WCAG defines them.
double luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of an area of a picture is painted in: the commonest of its colours taken
// to 5 bits a channel, as the mean of the pixels of that kind.
QColor backgroundOf(const QImage& shot, const QRect& area) {
    std::map<int, std::array<long long, 4>> kinds;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            auto& kind = kinds[(qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | qBlue(p) >> 3];
            kind[0] += qRed(p), kind[1] += qGreen(p), kind[2] += qBlue(p), ++kind[3];
        }
    const auto most = std::max_element(kinds.begin(), kinds.end(),
                                       [](const auto& a, const auto& b) { return a.second[3] < b.second[3]; });
    if (most == kinds.end()) return {};
    const auto& [r, g, b, n] = most->second;
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Every label, group box title, check box, radio button, combo box and line edit of the
// shown form with a text to read: its text colour against the colour painted behind the
// text in a grab of the form, at least 4.5 to 1, and the text painted in that colour (some
// pixel of the area near it). Disabled controls are left out, as readers expect them faint,
// and so are the previews, which show an element in the author's own colours.
void expectReadableTexts(QWidget& form, const std::string& where) {
    // A selected text (the focused field's, as a dialog opens) is painted in the selection's
    // own colours: the fields are read unselected.
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        edit->deselect();
    const QImage shot = form.grab().toImage();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form) || w->window() != &form || !w->isEnabled() || w->width() < 4 ||
            w->objectName().startsWith("preview"))
            continue;
        QRect area = w->rect();
        QPalette::ColorRole role = QPalette::WindowText;
        QString text;
        QStyleOption option;
        option.initFrom(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->pixmap().isNull() ? label->text() : QString();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox box;
            box.initFrom(group);
            box.text = group->title();
            box.subControls = QStyle::SC_GroupBoxLabel;
            text = group->title();
            area = group->style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, group);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            text = check->text();
            area = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            text = radio->text();
            area = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable()) continue; // its line edit is checked as one
            text = combo->currentText();
            role = QPalette::ButtonText;
            area = w->rect().adjusted(3, 3, -w->height(), -3);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            text = edit->text();
            role = QPalette::Text;
            area = w->rect().adjusted(3, 3, -3, -3);
        } else {
            continue;
        }
        if (text.trimmed().isEmpty() || area.isEmpty()) continue;
        const QColor ink = w->palette().color(QPalette::Active, role);
        const QRect onShot(w->mapTo(&form, area.topLeft()), area.size());
        const QColor behind = backgroundOf(shot, onShot);
        const std::string name = where + "/" + w->objectName().toStdString() + " (" + w->metaObject()->className() +
                                 ") \"" + text.toStdString() + "\"";
        EXPECT_GE(contrast(ink, behind), 4.5)
            << name << ": text " << ink.name().toStdString() << " on " << behind.name().toStdString();
        double nearest = 21;
        for (int y = onShot.top(); y <= onShot.bottom() && y < shot.height(); ++y)
            for (int x = onShot.left(); x <= onShot.right() && x < shot.width(); ++x)
                nearest = std::min(nearest, contrast(ink, QColor(shot.pixel(x, y))));
        EXPECT_LT(nearest, 1.6) << name << ": no pixel painted near its text colour " << ink.name().toStdString();
    }
}

// What each shown form (and each page of its tabs) must meet besides its mnemonics.
using FormCheck = std::function<void(QWidget&, const std::string&)>;

// The same on each page of the dialog's tabs, with the look of each.
void expectDistinctMnemonics(QWidget& form, const std::string& where, const FormCheck& check = {}) {
    form.show();
    ExpectMnemonicsShown(form, where);
    expectNothingCutOrOverlapping(form, where);
    if (check) check(form, where);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int k = 0; k < tabs->count(); ++k) {
            if (k == shown || !tabs->isTabVisible(k)) continue;
            tabs->setCurrentIndex(k);
            ExpectMnemonicsShown(form, where + " tab " + std::to_string(k));
            expectNothingCutOrOverlapping(form, where + " tab " + std::to_string(k));
            if (check) check(form, where + " tab " + std::to_string(k));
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
            expectDistinctMnemonics(form, form.objectName().toStdString(), formCheck);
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
            if (formCheck) formCheck(form, where);
            form.hide();
        } else {
            expectDistinctMnemonics(form, where, formCheck);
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
    FormCheck formCheck;

    // The dialog of a row.
    std::unique_ptr<ElementDialog> dialogOfRow(int row) {
        switch (row) {
        case 1: return std::make_unique<SoundDialog>(ws, subject());
        case 2: return std::make_unique<VideoDialog>(ws, subject());
        case 24: return std::make_unique<CharacterDialog>(ws, subject());
        case 25: return std::make_unique<PanoramaDialog>(ws, subject());
        case 26: return std::make_unique<AnimationDialog>(ws, subject());
        case 30: return std::make_unique<TextDialog>(ws, subject());
        case 50: return std::make_unique<ClickZoneDialog>(ws, subject());
        case 60: return std::make_unique<KeywordIndexDialog>(ws, subject());
        case 61: return std::make_unique<LongTextDialog>(ws, subject());
        case 62: return std::make_unique<VariablesDialog>(ws, subject());
        default: return std::make_unique<PictureDialog>(ws, subject());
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
        PositioningEditor editor(ws, -1);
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

// A dark desktop palette (as qt6ct's "darker" scheme gives the toolkit) in force before any
// form is made: light texts on dark fields and windows.
QPalette DarkDesktopPalette() {
    const QColor window(53, 53, 53), base(35, 35, 35), light(255, 255, 255), faint(127, 127, 127);
    QPalette dark(QColor(66, 66, 66), window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Button, QColor(66, 66, 66));
        dark.setColor(group, QPalette::ToolTipBase, QColor(25, 25, 25));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
            dark.setColor(group, role, disabled ? faint : light);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
        dark.setColor(group, QPalette::PlaceholderText, faint);
    }
    return dark;
}

struct DarkDesktop : InterfaceWalk {
    DarkDesktop() : InterfaceWalk("FRENCH") {
        QApplication::setPalette(DarkDesktopPalette());
        formCheck = expectReadableTexts;
    }
    ~DarkDesktop() override { QApplication::setPalette(desktop); }
    const QPalette desktop = QApplication::palette();
};

TEST_F(DarkDesktop, EveryElementDialogsTextsAreReadable) { walkElementDialogs(); }
TEST_F(DarkDesktop, EveryOtherFormsTextsAreReadable) { walkProjectFormsAndTheMainWindow(); }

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
