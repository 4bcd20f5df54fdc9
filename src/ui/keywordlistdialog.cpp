#include "ui/keywordlistdialog.h"

#include "platform/codepage.h"
#include "ui/keyworddialog.h"
#include "workspace/interfacetext.h"
#include "workspace/keywordlist.h"
#include "workspace/prompts.h"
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

constexpr int kSectionWidths[3] = {220, 60, 60};
constexpr int kLineHeight = 16;

// A line holds only the entry's record number; the keyword, the page and the column are
// drawn from the record under the header's three sections.
class KeywordLineDelegate : public QStyledItemDelegate {
public:
    KeywordLineDelegate(Workspace& ws, QHeaderView& header, QObject* parent)
        : QStyledItemDelegate(parent), ws_(ws), header_(header) {}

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
            if (ws_.Keywords.isOpen())
                drawFields(*painter, option.rect, index.data().toString().toLong());
        } catch (const std::exception&) {
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }

private:
    void drawFields(QPainter& painter, const QRect& line, long record) const {
        const KeywordRecord entry = ws_.Keywords.readAt(record);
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
    painter.drawText(QPoint(x, rect.top() + painter.fontMetrics().ascent()), text);
    painter.restore();
}

KeywordListDialog::KeywordListDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("Form23");
    setWindowTitle(InterfaceText(ws, 575));

    auto* sections = new QStandardItemModel(0, 3, this);
    const int sectionTexts[3] = {576, 281, 282};
    for (int s = 0; s < 3; ++s)
        sections->setHorizontalHeaderItem(s, new QStandardItem(InterfaceText(ws, sectionTexts[s])));
    Header1 = Named(new QHeaderView(Qt::Horizontal, this), "Header1");
    Header1->setModel(sections);
    Header1->setSectionResizeMode(QHeaderView::Interactive);
    Header1->setStretchLastSection(false);

    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new KeywordLineDelegate(ws, *Header1, ListBox1));
    ListBox1->setMinimumSize(kSectionWidths[0] + kSectionWidths[1] + kSectionWidths[2] + 4, 200);
    connect(Header1, &QHeaderView::sectionResized, ListBox1->viewport(),
            [this] { ListBox1->viewport()->update(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        current_ = row >= 0 && ListBox1->item(row) ? ListBox1->item(row)->text().toLong() : 0;
    });

    Label1 = Named(new QLabel(this), "Label1");
    auto button = [this](const char* name, int textNumber) {
        return namedButton(name, InterfaceText(ws_, textNumber));
    };
    BitBtn1 = button("BitBtn1", 517);
    BitBtn2 = button("BitBtn2", 573);
    BitBtn3 = button("BitBtn3", 518);
    BitBtn4 = button("BitBtn4", 574);
    BitBtn5 = button("BitBtn5", 492);
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(BitBtn5);
    side->addWidget(BitBtn4);
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    // The header keeps the height of one line; the list takes the rest. Its own hint is one
    // line, but as a scroll area its minimum is scroll bars' worth, which a layout would
    // honour over a fixed policy: the height itself is fixed.
    Header1->setFixedHeight(Header1->sizeHint().height());
    listColumn->addWidget(Header1);
    listColumn->addWidget(ListBox1, 1);
    listColumn->addSpacing(6);
    listColumn->addWidget(Label1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn);
    layout->addLayout(side);
}

KeywordListDialog::~KeywordListDialog() {
    CloseKeywordList(ws_);
}

void KeywordListDialog::FormActivate() {
    if (activated_) return;
    activated_ = true;
    for (int s = 0; s < 3; ++s)
        Header1->resizeSection(s, kSectionWidths[s]);
    OpenKeywordList(ws_);
    FillKeywordList();
}

void KeywordListDialog::FillKeywordList() {
    ListBox1->setEnabled(false);
    ListBox1->clear();
    current_ = 0;
    const std::vector<long> live = LiveKeywordRecords(ws_);
    for (const long record : live)
        ListBox1->addItem(QString::number(record));
    const int count = int(live.size());
    Label1->setText(QString::number(count) + " " + InterfaceText(ws_, count > 0 ? 99 : 98));
    BitBtn2->setEnabled(count > 0);
    BitBtn3->setEnabled(count > 0);
    selectFirst();
    ListBox1->setEnabled(count > 0);
}

void KeywordListDialog::selectFirst() {
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    current_ = ListBox1->count() > 0 ? ListBox1->item(0)->text().toLong() : 0;
}

void KeywordListDialog::edit(long record) {
    if (EditKeyword(ws_, record) == mrYes) FillKeywordList();
    selectFirst();
}

void KeywordListDialog::BitBtn1Click() {
    edit(0);
}

void KeywordListDialog::BitBtn2Click() {
    if (current_ > 0) edit(current_);
}

void KeywordListDialog::BitBtn3Click() {
    if (current_ <= 0) return;
    DeleteKeyword(ws_, current_);
    FillKeywordList();
}

void KeywordListDialog::BitBtn4Click() {
    CloseKeywordList(ws_);
    done(mrNone);
}

void KeywordListDialog::BitBtn5Click() {
    OpenKeywordHelp(ws_);
}

void KeywordListDialog::showEvent(QShowEvent* event) {
    FormActivate();
    DialogBase::showEvent(event);
}

void ShowKeywordListDialog(Workspace& ws) {
    KeywordListDialog form(ws);
    form.FormActivate();
    ws.prompts.runModal(form);
}

} // namespace stelvane
