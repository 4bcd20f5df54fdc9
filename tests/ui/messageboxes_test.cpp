// The three message boxes, driven offscreen without a modal loop: each is shown
// non-modally and answered by key presses or clicks; its result is what exec() returns.
#include "support/fixtures.h"
#include "support/waits.h"
#include "ui/dialogbase.h"
#include "ui/messageboxes.h"
#include "ui/qtprompts.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/projectfiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace stelvane::testing {
namespace {

// Line n reads "n,T<n>" so every caption tells which text it came from.
struct BoxFixture : ::testing::Test {
    BoxFixture() {
        f.ws.language.Texts.clear();
        for (int n = 0; n < 900; ++n)
            f.ws.language.Texts.push_back(std::to_string(n) + ",T" + std::to_string(n));
    }
    WorkspaceFixture f;
};

void press(QWidget& w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &up);
}

// Shows the box without a modal loop, answers it, and gives the result it finished with
// (-1 when it did not close).
int answer(MessageBox& box, const std::function<void()>& act) {
    int result = -1;
    QObject::connect(&box, &QDialog::finished, [&](int r) { result = r; });
    box.show();
    QCoreApplication::processEvents();
    act();
    return result;
}

std::vector<QString> visibleButtons(const MessageBox& box) {
    std::vector<QString> out;
    QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    for (QPushButton* b : buttons)
        if (b->isVisible()) out.push_back(QString(b->text()).remove('&')); // as read, mark aside
    return out;
}

TEST_F(BoxFixture, OkBoxCaptionsAndAnswers) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        OkBox box(f.ws);
        EXPECT_EQ(answer(box, [&] { press(box, key); }), mrOk) << key;
    }
    OkBox box(f.ws);
    EXPECT_EQ(answer(box,
                     [&] {
                         EXPECT_EQ(visibleButtons(box), std::vector<QString>{"T489"});
                         box.okButton->click();
                     }),
              mrOk);
    EXPECT_EQ(box.windowTitle(), "T528");
}

TEST_F(BoxFixture, YesNoCancelAnswers) {
    struct Case {
        const char* what;
        std::function<void(YesNoCancelBox&)> act;
        int result;
    };
    const Case cases[] = {
        {"Enter", [](YesNoCancelBox& b) { press(b, Qt::Key_Return); }, mrYes},
        {"Esc", [](YesNoCancelBox& b) { press(b, Qt::Key_Escape); }, mrCancel},
        {"close button", [](YesNoCancelBox& b) { b.close(); }, mrCancel},
        {"Yes", [](YesNoCancelBox& b) { b.yesButton->click(); }, mrYes},
        {"No", [](YesNoCancelBox& b) { b.noButton->click(); }, mrNo},
        {"Cancel", [](YesNoCancelBox& b) { b.cancelButton->click(); }, mrCancel},
    };
    for (const Case& c : cases) {
        YesNoCancelBox box(f.ws);
        EXPECT_EQ(answer(box, [&] { c.act(box); }), c.result) << c.what;
    }
    YesNoCancelBox box(f.ws);
    EXPECT_EQ(box.windowTitle(), "T528");
    box.show();
    EXPECT_EQ(visibleButtons(box), (std::vector<QString>{"T578", "T579", "T491"}));
}

TEST_F(BoxFixture, OkCancelAnswersWithAndWithoutToAll) {
    struct Case {
        const char* what;
        bool toAll;
        std::function<void(OkCancelBox&)> act;
        int result;
    };
    const Case cases[] = {
        {"Enter", false, [](OkCancelBox& b) { press(b, Qt::Key_Return); }, mrOk},
        {"Esc", false, [](OkCancelBox& b) { press(b, Qt::Key_Escape); }, mrCancel},
        {"OK", false, [](OkCancelBox& b) { b.okButton->click(); }, mrOk},
        {"Cancel", false, [](OkCancelBox& b) { b.cancelButton->click(); }, mrCancel},
        {"Esc with to-all", true, [](OkCancelBox& b) { press(b, Qt::Key_Escape); }, mrCancel},
        {"yes to all", true, [](OkCancelBox& b) { b.yesToAllButton->click(); }, mrYesToAll},
        {"no to all", true, [](OkCancelBox& b) { b.noToAllButton->click(); }, mrNoToAll},
    };
    for (const Case& c : cases) {
        const bool flag = c.toAll;
        OkCancelBox box(f.ws, &flag);
        EXPECT_EQ(answer(box, [&] { c.act(box); }), c.result) << c.what;
    }
}

TEST_F(BoxFixture, ToAllButtonsFollowTheFlagAtEachShowing) {
    OkCancelBox box(f.ws); // follows the workspace's ShowToAllButtons
    box.show();
    EXPECT_EQ(visibleButtons(box), (std::vector<QString>{"T489", "T491"}));
    const int narrow = box.width();
    box.hide();

    // The overwrite question means yes: its first button reads Yes.
    f.ws.editor.ShowToAllButtons = true;
    box.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleButtons(box), (std::vector<QString>{"T578", "T888", "T889", "T491"}));
    EXPECT_GE(box.width(), narrow);
    box.hide();

    f.ws.editor.ShowToAllButtons = false;
    box.show();
    EXPECT_EQ(visibleButtons(box), (std::vector<QString>{"T489", "T491"}));
}

// The certificate question, in the program's own words of both languages at the default
// font: every word of it within the box (none cut at the edge, the fingerprint's two
// lines of groups included), every line within its height; Enter answers No, Esc cancels.
TEST_F(BoxFixture, TheTrustQuestionShowsEveryLineWholeAndEnterNeverTrusts) {
    const std::string fingerprint =
        "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:\n"
        "WW:MM:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89";
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        SCOPED_TRACE(language);
        const std::string file = std::string(std::getenv("STELVANE_SOURCE_DIR")) + "/resources/lang/" +
                                 language + ".asc";
        f.ws.language.Texts = readTextLines(toWindowsPath(file));
        ASSERT_GT(f.ws.language.Texts.size(), 1153u);
        const auto text = [&](int n) { return f.ws.language.text(Text(n)); };
        const std::string question =
            text(1153) + "\n" + text(1147) + " ftp.example-hosting-provider.test:2121 " + text(1148) +
            "\n" + text(1149) + " O = Example hosting provider, CN = ftp.example-hosting-provider.test\n" +
            text(1150) + " O = Example hosting provider, CN = Example Certificate Authority\n" +
            text(1151) + "\n" + fingerprint + "\n" + text(1152);
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            TrustQuestionBox box(f.ws);
            box.setMessage(question);
            const int result = answer(box, [&] {
                const QLabel& label = *box.messageLabel;
                const QFontMetrics metrics(label.font());
                const int width = label.contentsRect().width();
                for (const QString& line : label.text().split('\n'))
                    for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
                        EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString();
                EXPECT_LE(label.heightForWidth(label.width()), label.height());
                EXPECT_TRUE(box.rect().contains(label.geometry())) << label.width() << " in " << box.width();
                EXPECT_TRUE(box.noButton->isDefault());
                press(box, key);
            });
            EXPECT_EQ(result, key == Qt::Key_Escape ? mrCancel : mrNo) << key;
        }
    }
}

// File names and page titles may look like markup; the box must show them as typed.
TEST_F(BoxFixture, MessagesArePlainText) {
    const std::string text = "<b>Page &amp; \"1\"</b> <img src=x> C:\\t\xe9l\xe9.html";
    OkBox ok(f.ws);
    YesNoCancelBox ync(f.ws);
    OkCancelBox oc(f.ws);
    for (MessageBox* box : std::initializer_list<MessageBox*>{&ok, &ync, &oc}) {
        box->setMessage(text);
        EXPECT_EQ(box->messageLabel->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->messageLabel->text(),
                  QString::fromUtf8("<b>Page &amp; \"1\"</b> <img src=x> C:\\t\u00e9l\u00e9.html"));
        EXPECT_TRUE(box->messageLabel->wordWrap());
    }
}

TEST_F(BoxFixture, SignPicturesLoadWhenPresentAndAreLeftOutOtherwise) {
    // The fixture's program folder has no boutons folder.
    OkBox bare(f.ws);
    EXPECT_TRUE(bare.signImage->pixmap().isNull());
    bare.show();
    EXPECT_TRUE(bare.isVisible());

    QImage sign(40, 30, QImage::Format_RGB32);
    sign.fill(Qt::red);
    std::filesystem::create_directories(f.program.nativePath("boutons"));
    for (const char* name : {"msg_info.png", "msg_question.png"})
        ASSERT_TRUE(sign.save(
            QString::fromStdString(f.program.nativePath(std::string("boutons\\") + name))));
    OkBox ok(f.ws);
    YesNoCancelBox ync(f.ws);
    OkCancelBox oc(f.ws);
    for (MessageBox* box : std::initializer_list<MessageBox*>{&ok, &ync, &oc})
        EXPECT_EQ(box->signImage->pixmap().size(), QSize(40, 30));
}

QImage numberedTexture(int w, int h) {
    QImage t(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            t.setPixel(x, y, qRgb(x * 20, y * 20, 100));
    return t;
}

TEST(DialogBackground, TilesCoverTheAreaWithClippedLastTiles) {
    const QImage texture = numberedTexture(10, 8);
    QImage canvas(25, 19, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        DialogBase::paintTiled(p, texture, canvas.size());
    }
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            ASSERT_EQ(canvas.pixel(x, y), texture.pixel(x % 10, y % 8)) << x << "," << y;

    QImage untouched(5, 5, QImage::Format_RGB32);
    untouched.fill(Qt::black);
    QPainter p(&untouched);
    DialogBase::paintTiled(p, QImage(), untouched.size());
    p.end();
    EXPECT_EQ(untouched.pixel(2, 2), qRgb(0, 0, 0));
}

class HelpCounting : public DialogBase {
public:
    using DialogBase::DialogBase;
    int helps = 0;

protected:
    void helpRequested() override { ++helps; }
};

TEST_F(BoxFixture, EveryDialogPaintsTheTextureAndRunsItsHelpOnF1) {
    f.ws.skin.BackgroundTexture = numberedTexture(10, 8);
    HelpCounting dialog(f.ws);
    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(0, 0, 4, 4);
    dialog.resize(37, 21);
    dialog.show();

    const QImage shot = dialog.grab().toImage();
    for (const QPoint at : {QPoint(36, 20), QPoint(15, 12), QPoint(30, 5)})
        EXPECT_EQ(shot.pixel(at), f.ws.skin.BackgroundTexture.pixel(at.x() % 10, at.y() % 8)) << at.x();

    press(*edit, Qt::Key_F1); // from a control inside the dialog
    press(dialog, Qt::Key_F1);
    EXPECT_EQ(dialog.helps, 2);
    EXPECT_TRUE(dialog.isVisible());
}

// Answers the next modal box that opens, and closes any box still open after a while so
// that a fault can never leave the test waiting.
// The timers end with `owner`, so none outlives its test.
void answerNextModal(QObject& owner, const std::function<void(QWidget&)>& act) {
    QTimer::singleShot(0, &owner, [act] {
        if (QWidget* w = QApplication::activeModalWidget()) act(*w);
    });
    QTimer::singleShot(3000, &owner, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(-1);
    });
}

void clickButton(QWidget& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

TEST_F(BoxFixture, QtPromptsRunsTheProgramsOwnBoxes) {
    QtPrompts prompts;
    prompts.setWorkspace(f.ws);
    QObject timers;

    QString shownText;
    answerNextModal(timers, [&](QWidget& w) {
        shownText = w.findChild<QLabel*>("messageLabel")->text();
        clickButton(w, "okButton");
    });
    EXPECT_EQ(prompts.ShowMessageOk("Fichier <manquant>"), mrOk);
    EXPECT_EQ(shownText, "Fichier <manquant>");

    answerNextModal(timers, [](QWidget& w) { clickButton(w, "noButton"); });
    EXPECT_EQ(prompts.AskYesNoCancel("Enregistrer ?"), mrNo);

    answerNextModal(timers, [](QWidget& w) { clickButton(w, "yesToAllButton"); });
    EXPECT_EQ(prompts.AskOkCancel("Remplacer ?", true), mrYesToAll);

    bool toAllShown = true;
    answerNextModal(timers, [&](QWidget& w) {
        toAllShown = w.findChild<QPushButton*>("yesToAllButton")->isVisible();
        clickButton(w, "cancelButton");
    });
    EXPECT_EQ(prompts.AskOkCancel("Remplacer ?", false), mrCancel);
    EXPECT_FALSE(toAllShown);
}

TEST(QtPromptsHelpers, FileDialogFilters) {
    EXPECT_EQ(qtprompts::fileDialogFilter("Pictures|*.jpg;*.bmp|All|*.*"),
              "Pictures (*.jpg *.bmp);;All (*.*)");
    // A description that already shows its patterns does not show them twice.
    EXPECT_EQ(qtprompts::fileDialogFilter("Projet (*.ktv)|*.KTV"), "Projet (*.KTV)");
    EXPECT_EQ(qtprompts::fileDialogFilter("|*.KTV"), "(*.KTV)");
    EXPECT_EQ(qtprompts::fileDialogFilter(""), "");
}

TEST(QtPromptsHelpers, AnOpenerThatFailsIsReportedWithItsTarget) {
    TempProgramFolder folder;
    const std::string opener = folder.nativePath("opener");
    const std::string seen = folder.nativePath("seen");
    struct Case {
        const char* exit;
        bool opened;
    } cases[] = {{"exit 0", true}, {"exit 3", false}, {"kill -9 $$", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit);
        folder.writeFile("opener", std::string("#!/bin/sh\nprintf '%s' \"$1\" > '") + seen + "'\n" + c.exit + "\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        EXPECT_EQ(qtprompts::runOpener(QString::fromStdString(opener), "file:///a%20(1)/p.html", 5000), c.opened);
        EXPECT_EQ(readWholeFile(folder.path("seen")), "file:///a%20(1)/p.html");
    }
    EXPECT_FALSE(qtprompts::runOpener(QString::fromStdString(folder.nativePath("missing")), "x", 5000));
    // One still running when the wait is over has the page in hand.
    folder.writeFile("opener", "#!/bin/sh\nsleep 2\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    EXPECT_TRUE(qtprompts::runOpener(QString::fromStdString(opener), "x", 100));
}

TEST(QtPromptsHelpers, BrowserTargets) {
    EXPECT_EQ(qtprompts::browserUrl("http://www.example.com/a b"),
              QUrl("http://www.example.com/a b"));
    EXPECT_EQ(qtprompts::browserUrl("mailto:a@b.c").scheme(), "mailto");

    TempProgramFolder folder;
    folder.writeFile("page 1.html", "<html>");
    // A drive letter is not a scheme: the page opens as a local file.
    const QUrl local = qtprompts::browserUrl(folder.path("page 1.html"));
    EXPECT_TRUE(local.isLocalFile());
    EXPECT_EQ(local.toLocalFile().toStdString(), folder.nativePath("page 1.html"));
}

TEST(QtPromptsHelpers, StartedProgramsGetFileSystemPathsAsSeparateArguments) {
    TempProgramFolder folder;
    QtPrompts prompts;
    // One argument with a blank and shell characters stays one argument, mapped from its
    // Windows form; nothing goes through a shell.
    const std::string target = folder.path("made by; touch.txt");
    ASSERT_TRUE(prompts.startProgram("touch", {target}));
    const std::filesystem::path made = folder.nativePath() + "/made by; touch.txt";
    // The program runs on its own; a loaded machine may take seconds to start it.
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(made); }));
    EXPECT_FALSE(std::filesystem::exists(folder.nativePath() + "/made by"));

    EXPECT_FALSE(prompts.startProgram(folder.path("no such program"), {}));
}

} // namespace
} // namespace stelvane::testing

namespace stelvane::testing {
namespace {

// The toolkit's own chooser at the default font, on a folder whose name and size columns
// a chooser kept narrow from an earlier use would cut ("Pro...ane", "15....KiB": the toolkit
// keeps its choosers' columns, widths and resize modes, from one use to the next in the
// user's settings): each column as wide as its widest text, the header's too.
TEST(FileChooser, ItsColumnsFitTheirTexts) {
    QTemporaryDir folder;
    {
        QFile file(folder.filePath("Projet de démonstration pour la visite du musée de Stelvane.KTV"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(15 * 1024 + 300, 'x'));
    }
    QByteArray narrow;
    {
        QFileDialog earlier;
        earlier.setOption(QFileDialog::DontUseNativeDialog);
        earlier.setViewMode(QFileDialog::Detail);
        auto* view = earlier.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        for (int column = 0; column < view->header()->count(); ++column) {
            view->header()->setSectionResizeMode(column, QHeaderView::Interactive);
            view->header()->resizeSection(column, 30);
        }
        narrow = earlier.saveState();
    }
    QFileDialog dialog(nullptr, "Ouvrir", folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ASSERT_TRUE(dialog.restoreState(narrow));
    dialog.setViewMode(QFileDialog::Detail);
    qtprompts::fitChooserColumns(dialog);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    // The width a cell's text and icon take, as the view's delegate draws them.
    const auto needs = [&](const QModelIndex& cell) {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.decorationSize = view->iconSize().isValid()
                                    ? view->iconSize()
                                    : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                            view->style()->pixelMetric(QStyle::PM_SmallIconSize));
        return view->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
    };
    ASSERT_TRUE(WaitUntil([&] {
        return view->model()->rowCount(view->rootIndex()) == 1 &&
               !view->model()->index(0, 1, view->rootIndex()).data().toString().isEmpty();
    })) << "the folder was not listed";
    for (int column = 0; column < view->header()->count(); ++column) {
        if (view->header()->isSectionHidden(column)) continue;
        const QModelIndex cell = view->model()->index(0, column, view->rootIndex());
        EXPECT_TRUE(WaitUntil([&] { return view->header()->sectionSize(column) >= needs(cell); }, 10000))
            << cell.data().toString().toStdString() << " in " << view->header()->sectionSize(column);
        EXPECT_GE(view->header()->sectionSize(column), view->header()->sectionSizeHint(column))
            << "the title of column " << column;
    }
}

} // namespace
} // namespace stelvane::testing
