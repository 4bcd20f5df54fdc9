/*
 * Shows the live entries of the keyword file as a three-column list and lets the user add, change
 * and delete them. Each list item holds only a record number, and a delegate reads the record and
 * draws its fields at the widths of a separate header. The file is opened by openList, before the
 * list is filled, and closed by closeList or the destructor. After a stored edit or a deletion the
 * list is rebuilt from the file, and the current record number, on which Modify and Delete act,
 * returns to the first line.
 */
#include "ui/keywordlistdialog.h"

#include "platform/codepage.h"
#include "ui/keyworddialog.h"
#include "workspace/storage/keywordlist.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace stelvane {
namespace {

// Starting widths in pixels of the keyword, page and column sections. Their sum of 340, plus 4, is
// also the minimum width of the list.
constexpr int kSectionWidths[3] = {220, 60, 60};
constexpr int kLineHeight = 16;

// A line holds only the entry's record number; the keyword, the page and the column are
// drawn from the record under the header's three sections.
class KeywordLineDelegate : public QStyledItemDelegate {
public:
    KeywordLineDelegate(Workspace& ws, QHeaderView& header, QObject* parent)
        : QStyledItemDelegate(parent), ws_(ws), header_(header) {}

    // Draws the whole line itself and never calls the base class, which would print the record
    // number held as the item's text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        // A file that cannot be read leaves the line empty: painting must not throw.
        try {
            // The list can be repainted while the keyword file is closed, for instance after
            // closeList, so the record is read only when the file is open.
            if (ws_.files.Keywords.isOpen())
                drawFields(*painter, option.rect, index.data().toString().toLong());
        } catch (const std::exception&) {
        }
        painter->restore();
    }
    // The fixed height makes every line equally tall, as setUniformItemSizes on the list requires.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }

private:
    // Reads the record afresh on each paint, so the line shows what the file holds now. The widths
    // come from the header at that moment: with the starting widths and a line beginning at 0, the
    // fields start at 0, 220 and 280.
    void drawFields(QPainter& painter, const QRect& line, long record) const {
        const KeywordRecord entry = ws_.files.Keywords.at(record);
        const std::string fields[3] = {entry.Keyword, entry.TargetPage, entry.TargetColumn};
        int left = line.left();
        for (int s = 0; s < 3; ++s) {
            const int width = header_.sectionSize(s);
            DrawAlignedText(painter, QRect(left, line.top(), width, line.height()),
                            fromCp1252(fields[s]), 1);
            left += width;
        }
    }

    Workspace& ws_;
    QHeaderView& header_;
};

} // namespace

// Alignment 1 is left, 2 centred and 3 right. For a rectangle with left 220 and width 60, right()
// is 279, so a text 20 pixels wide starts at 220, 239 (220 + 29 - 10) or 259. Text wider than the
// rectangle is cut off by the clip, which keeps it out of the neighbouring column.
void DrawAlignedText(QPainter& painter, const QRect& rect, const QString& text, int alignment) {
    const int width = painter.fontMetrics().horizontalAdvance(text);
    int x = 0;
    if (alignment == 1)
        x = rect.left();
    else if (alignment == 2)
        x = rect.left() + (rect.right() - rect.left()) / 2 - width / 2;
    else if (alignment == 3)
        x = rect.right() - width;
    painter.save();
    painter.setClipRect(rect);
    // drawText takes the baseline, so the ascent is added to bring the top of the text to the top
    // of the rectangle.
    painter.drawText(QPoint(x, rect.top() + painter.fontMetrics().ascent()), text);
    painter.restore();
}

// Builds the widgets only; the keyword file is not touched until openList.
KeywordListDialog::KeywordListDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("KeywordListDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::KeywordListTitle)));

    auto* sections = new QStandardItemModel(0, 3, this);
    // Text numbers of the captions, in section order. The order must match that of the fields in
    // drawFields, since only the position links a caption to its field.
    const int sectionTexts[3] = {576, 281, 282};
    for (int s = 0; s < 3; ++s)
        sections->setHorizontalHeaderItem(
            s, new QStandardItem(fromCp1252(ws.language.text(Text(sectionTexts[s])))));
    // The header stands alone with its own model of no rows, because a QListWidget has no header.
    // Its sections serve as captions and as the source of the column widths.
    listHeader = Named(new QHeaderView(Qt::Horizontal, this), "listHeader");
    listHeader->setModel(sections);
    listHeader->setSectionResizeMode(QHeaderView::Interactive);
    listHeader->setStretchLastSection(false);

    entryList = Named(new QListWidget(this), "entryList");
    entryList->setUniformItemSizes(true);
    // setItemDelegate does not take ownership, so the list is passed as the parent that deletes
    // the delegate.
    entryList->setItemDelegate(new KeywordLineDelegate(ws, *listHeader, entryList));
    entryList->setMinimumSize(kSectionWidths[0] + kSectionWidths[1] + kSectionWidths[2] + 4, 200);
    // The list knows nothing of the header, so dragging a section edge must ask for a repaint to
    // move the drawn columns along.
    connect(listHeader, &QHeaderView::sectionResized, entryList->viewport(),
            [this] { entryList->viewport()->update(); });
    // Keeps current_ equal to the record number of the selected line. Clearing the list reports
    // row -1, which gives 0, meaning no record.
    connect(entryList, &QListWidget::currentRowChanged, this, [this](int row) {
        current_ = row >= 0 && entryList->item(row) ? entryList->item(row)->text().toLong() : 0;
    });

    countLabel = Named(new QLabel(this), "countLabel");
    auto button = [this](const char* name, Text text) {
        return namedButton(name, fromCp1252(ws_.language.text(text)));
    };
    newButton = button("newButton", Text::NewButton);
    modifyButton = button("modifyButton", Text::ModifyButton);
    deleteButton = button("deleteButton", Text::DeleteButton);
    closeButton = button("closeButton", Text::CloseButton);
    helpButton = button("helpButton", Text::Help);
    // Nothing is selected before the list is filled; FillKeywordList enables these two once there
    // are entries.
    modifyButton->setEnabled(false);
    deleteButton->setEnabled(false);
    // The three actions that work on the keyword file go through runShowingErrors; Close and Help
    // are called directly.
    connect(newButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { newEntry(); }); });
    connect(modifyButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { modifyEntry(); }); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { deleteEntry(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeList(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { openHelp(); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {newButton, modifyButton, deleteButton})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(helpButton);
    side->addWidget(closeButton);
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    // The header keeps the height of one line; the list takes the rest. Its own hint is one
    // line, but as a scroll area its minimum is scroll bars' worth, which a layout would
    // honour over a fixed policy: the height itself is fixed.
    listHeader->setFixedHeight(listHeader->sizeHint().height());
    listColumn->addWidget(listHeader);
    listColumn->addWidget(entryList, 1);
    listColumn->addSpacing(6);
    listColumn->addWidget(countLabel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn);
    layout->addLayout(side);
}

// Covers the ways out that bypass closeList, such as the window's own close box or an exception
// from openList. After closeList it closes a second time, so CloseKeywordList has to accept a file
// already closed.
KeywordListDialog::~KeywordListDialog() {
    CloseKeywordList(ws_.files);
}

// Runs once, although both ShowKeywordListDialog and showEvent call it; a second run would reset
// the widths the user dragged and refill the list.
void KeywordListDialog::openList() {
    if (activated_) return;
    activated_ = true;
    for (int s = 0; s < 3; ++s)
        listHeader->resizeSection(s, kSectionWidths[s]);
    OpenKeywordList(ws_);
    FillKeywordList();
}

// Rebuilds the list from the file. With live records 3 and 7 the items are "3" and "7", the label
// starts with 2 and current_ becomes 3. With none, the label starts with 0, and the list, Modify
// and Delete are disabled.
void KeywordListDialog::FillKeywordList() {
    entryList->setEnabled(false);
    entryList->clear();
    current_ = 0;
    const std::vector<long> live = LiveKeywordRecords(ws_.files);
    for (const long record : live)
        entryList->addItem(QString::number(record));
    const int count = int(live.size());
    countLabel->setText(
        QString::number(count) + " " +
        fromCp1252(ws_.language.text(count > 0 ? Text::KeywordsAfterCount : Text::KeywordsAfterNone)));
    modifyButton->setEnabled(count > 0);
    deleteButton->setEnabled(count > 0);
    selectFirst();
    entryList->setEnabled(count > 0);
}

void KeywordListDialog::selectFirst() {
    if (entryList->count() > 0) entryList->setCurrentRow(0);
    // Set directly as well, because currentRowChanged is not emitted when row 0 was already the
    // current one.
    current_ = entryList->count() > 0 ? entryList->item(0)->text().toLong() : 0;
}

// The list is refilled only when the entry was stored, but the selection returns to the first line
// after a cancel too.
void KeywordListDialog::edit(long record) {
    if (EditKeyword(ws_, record) == mrYes) FillKeywordList();
    selectFirst();
}

void KeywordListDialog::newEntry() {
    edit(0);
}

void KeywordListDialog::modifyEntry() {
    // The check matters because edit(0) would open the editor for a new entry.
    if (current_ > 0) edit(current_);
}

void KeywordListDialog::deleteEntry() {
    if (current_ <= 0) return;
    DeleteKeyword(ws_, current_);
    // The items hold record numbers, so the list is rebuilt at once to drop the deleted one and
    // give current_ a live record.
    FillKeywordList();
}

void KeywordListDialog::closeList() {
    // The file is closed while the form is still visible; a repaint in between finds it closed and
    // draws empty lines.
    CloseKeywordList(ws_.files);
    done(mrNone);
}

void KeywordListDialog::openHelp() {
    OpenKeywordHelp(ws_);
}

void KeywordListDialog::showEvent(QShowEvent* event) {
    openList();
    DialogBase::showEvent(event);
}

// Opening the list before the modal run lets a failure to open the file reach the caller without
// the form appearing; the destructor then still closes the file. The modal result is not used.
void ShowKeywordListDialog(Workspace& ws) {
    KeywordListDialog form(ws);
    form.openList();
    ws.prompts.runModal(form);
}

} // namespace stelvane
