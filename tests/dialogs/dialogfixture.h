// A page with its action and play files for the element dialog tests, pictures made by
// the tests themselves, and the dialog run through the scripted prompts.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "platform/files.h"
#include "support/pagetable_fixture.h"
#include "workspace/storage/pagefiles.h"

#include <functional>
#include <ostream>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane {
// Failures name the fields, not the bytes.
inline void PrintTo(const ElementRecord& r, std::ostream* os) {
    *os << "{row " << r.Row << " col " << r.Column << " '" << r.Content << "' effect '" << r.Effect
        << "' mode '" << r.AppearMode << "' box " << r.Left << "," << r.Top << "," << r.Width << ","
        << r.Height << " action '" << r.ActionKind << "' '" << r.ActionParam1 << "' '"
        << r.ActionParam2 << "' dur " << r.Duration << " wait " << r.Wait << " c1 " << r.Colour1
        << " c2 " << r.Colour2 << " click '" << r.AfterClick << "' hide '" << r.AutoHide
        << "' extra '" << r.ExtraFlag << "' bg '" << r.InBackground << "' font '" << r.FontName
        << "' style '" << r.FontStyle << "' size " << r.FontSize << " x " << r.Extra1 << r.Extra2
        << r.Extra3 << " hover '" << r.HoverPicture << "' " << r.HoverAction << " " << r.HoverParam1
        << " " << r.HoverParam2 << " exit " << r.RestoreOnExit << "}";
}
} // namespace stelvane

namespace stelvane::testing {

struct DialogFixture : PageTableFixture {
    ElementDialogMode mode = ElementDialogMode::New;
    std::optional<ElementDialogResult> confirmed; // by the last run's OK
    DialogFixture() {
        ws.folders.CurrentMediaRoot = "C:";
        makePageTable({{1, "Un"}});
    }

    // Page 1 current with these elements, its play file written from them.
    void openPage(const std::vector<ElementRecord>& elements) {
        openPageWith(1, elements);
        WritePlayFile(ws, 1);
        ws.project.Modified = false;
    }
    // The cell a dialog opens on next, editing its element or proposing a new one.
    void onCell(int column, int row, bool editing) {
        ws.editor.CurrentColumn = column;
        ws.editor.CurrentRow = row;
        mode = editing ? ElementDialogMode::Edit : ElementDialogMode::New;
    }
    // What the main window gives a dialog on that cell: the cell's element looked up.
    ElementDialogSubject subject() { return CurrentCellSubject(ws, mode); }
    // The label the cell shows for the element the last dialog confirmed.
    std::string cellLabel() const { return confirmed ? confirmed->cellLabel : std::string(); }

    // A tool not set yet: its chooser picks `program`, the settings dialog keeps it by OK,
    // and the tool is started with it.
    // The program settings open first with the focus on the tool's chooser `picker`, which
    // picks `program`; OK keeps it, and the tool starts.
    void expectToolChosenThenStarted(const std::string& program, const char* picker) {
        prompts.expectModal([picker](QDialog& settings) {
            auto* chooser = settings.findChild<QPushButton*>(picker);
            EXPECT_EQ(settings.focusWidget(), chooser) << "the settings open at the tool's line";
            chooser->click();
            settings.findChild<QPushButton*>("okButton")->click(); // OK keeps the pick
            return settings.result();
        });
        prompts.expectPath(PromptKind::OpenFile, program);
        prompts.expect(PromptKind::StartProgram, program, 1);
    }

    // A picture of this size and colour in the program folder; the path as a dialog
    // stores it (without drive).
    std::string makePicture(const std::string& name, int width, int height,
                            QColor colour = Qt::red) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        image.save(QString::fromStdString(program.nativePath(name)));
        return program.path(name).substr(2);
    }

    // The action file as it is on disk (closing it flushes what was written).
    std::string actionBytes() {
        ws.files.store.actions().close();
        std::string bytes = program.readFile("base\\1.ACT");
        ws.files.store.actions().open(ws.folders.actionFilePath(1));
        return bytes;
    }
    std::vector<ElementRecord> actions() {
        ws.files.store.actions().close();
        auto records = readElements(ws.folders.actionFilePath(1));
        ws.files.store.actions().open(ws.folders.actionFilePath(1));
        return records;
    }
    // The element the action file holds for cell (column, row).
    ElementRecord storedAt(int column, int row) {
        for (const ElementRecord& r : actions())
            if (r.isLive() && r.Column == column && r.Row == row) return r;
        ADD_FAILURE() << "no element at " << column << "," << row;
        return {};
    }
    std::vector<ElementRecord> plays() { return readElements(ws.folders.playFilePath(1)); }

    // Runs the dialog on subject(), driven by `drive` inside its modal loop, and stores
    // what it confirmed as the main window does; gives its modal result.
    template <typename Form> int run(const std::function<int(Form&)>& drive) {
        Form form(ws, subject());
        prompts.expectModal([&](QDialog& d) { return drive(dynamic_cast<Form&>(d)); });
        confirmed = RunElementDialog(ws.prompts, form);
        if (confirmed) StoreDialogResult(ws, *confirmed);
        return form.result();
    }

    // A drive that presses OK and gives the dialog's result.
    static int ok(ElementDialog& form) {
        form.okButton->click();
        return form.result();
    }
    // The box as the dialog's edits show it.
    static std::vector<int> box(const ElementDialog& f) {
        return {f.leftEdit->text().toInt(), f.topEdit->text().toInt(), f.widthEdit->text().toInt(),
                f.heightEdit->text().toInt()};
    }
    // A choice in a combo as the user makes it (the change and the activation).
    static void choose(QComboBox& combo, int item) {
        combo.setCurrentIndex(item);
        emit combo.activated(item);
    }
};

// The fixture of one dialog's tests, whose runs open that dialog.
template <typename Form> struct DialogFixtureOf : DialogFixture {
    int run(const std::function<int(Form&)>& drive) { return DialogFixture::run<Form>(drive); }
};

} // namespace stelvane::testing
