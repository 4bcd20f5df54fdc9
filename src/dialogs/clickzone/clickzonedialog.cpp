#include "dialogs/clickzone/clickzonedialog.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/interfacetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {
namespace {

constexpr int kHoverChoices[] = {280, 283};

} // namespace

ClickZoneDialog::ClickZoneDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("FormZone");
    setWindowTitle(InterfaceText(ws, 689));
    CheckBox1 = Named(new QCheckBox(InterfaceText(ws, 378), this), "CheckBox1");
    CheckBox3 = Named(new QCheckBox(InterfaceText(ws, 534), this), "CheckBox3");
    CheckIntegr = Named(new QCheckBox(InterfaceText(ws, 636), this), "CheckIntegr");
    afterClickRadio->setText(InterfaceText(ws, 690));
    afterAppearRadio->setText(InterfaceText(ws, 691));

    GroupBox4 = Named(new QGroupBox(InterfaceText(ws, 809), this), "GroupBox4");
    auto* hover = new QGridLayout(GroupBox4);
    ComboSurvol = Named(new QComboBox(GroupBox4), "ComboSurvol");
    EditSurvol1 = Named(new QLineEdit("1", GroupBox4), "EditSurvol1");
    EditSurvol2 = Named(new QLineEdit("1", GroupBox4), "EditSurvol2");
    hover->addWidget(ComboSurvol, 0, 0, 1, 2);
    hover->addWidget(EditSurvol1, 1, 0);
    hover->addWidget(EditSurvol2, 1, 1);

    for (QWidget* w : {static_cast<QWidget*>(boxGroup_), static_cast<QWidget*>(actionPanel_),
                       static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio),
                       static_cast<QWidget*>(CheckIntegr), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(GroupBox4), static_cast<QWidget*>(CheckBox3)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(CheckBox1, 0, 0);
    layout->addWidget(boxGroup_, 1, 0);
    layout->addWidget(CheckBox3, 2, 0);
    layout->addWidget(CheckIntegr, 3, 0);
    layout->addWidget(actionPanel_, 0, 1, 3, 1);
    layout->addWidget(GroupBox4, 3, 1);
    body_->addLayout(layout);

    connect(CheckBox1, &QCheckBox::clicked, this, &ClickZoneDialog::CheckBox1Click);
    connect(ComboSurvol, &QComboBox::activated, this, &ClickZoneDialog::ComboSurvolChange);
}

std::vector<FieldBinding> ClickZoneDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {CheckIntegr, &ElementRecord::InBackground, FieldConversion::YesNo},
                    {CheckBox3, &ElementRecord::AutoHide, FieldConversion::YesNo},
                    {ComboSurvol, &ElementRecord::HoverAction, FieldConversion::ComboIndex},
                });
    return rows;
}

void ClickZoneDialog::prepare() {
    FillTextCombo(ws_, *ComboSurvol, kHoverChoices);
}

void ClickZoneDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    widthEdit->setText("100");
    heightEdit->setText("30");
    ComboSurvol->setCurrentIndex(0);
    ComboSurvolChange();
}

void ClickZoneDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(bindings(), record);
    if (record.HoverAction == 1) {
        ComboSurvol->setCurrentIndex(1);
        EditSurvol1->setText(QString::number(record.HoverParam1));
        EditSurvol2->setText(QString::number(record.HoverParam2));
    } else {
        ComboSurvol->setCurrentIndex(0);
        EditSurvol1->setText("1");
        EditSurvol2->setText("1");
    }
    ComboSurvolChange();
    CheckBox1->setChecked(record.Content == ws_.GetLangText(122));
    CheckBox1Click();
}

void ClickZoneDialog::CheckBox1Click() {
    // A marker keeps the box as typed: no box is proposed.
    positionButton->setVisible(!CheckBox1->isChecked());
}

void ClickZoneDialog::ComboSurvolChange() {
    const bool page = ComboShowsText(ws_, *ComboSurvol, 283);
    EditSurvol1->setVisible(page);
    EditSurvol2->setVisible(page);
}

void ClickZoneDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    const bool page = record.HoverAction == 1;
    record.HoverParam1 = page ? IntegerFromEdit(*EditSurvol1) : 0;
    record.HoverParam2 = page ? IntegerFromEdit(*EditSurvol2) : 0;
    // The dialog shows no swatch: the working colours go in as they stand.
    record.Colour1 = ws_.DialogColour1;
    record.Colour2 = ws_.DialogColour2;
    record.Effect.clear();
    record.AppearMode.clear();
    record.FontName.clear();
    record.FontStyle.clear();
    record.HoverPicture.clear();
    record.Duration = 0.0;
    record.Wait = 0.0;
    record.FontSize = 0;
    record.Extra1 = record.Extra2 = record.Extra3 = 0;
    record.RestoreOnExit = 0;
}

std::string ClickZoneDialog::cellText() const {
    if (CheckBox1->isChecked()) return ws_.GetLangText(122);
    return ws_.GetLangText(168) + " " + std::to_string(ws_.CurrentRow - 49);
}

HelpPages ClickZoneDialog::helpPages() const {
    return {"zoneclic.html", "hotzone.html"};
}

} // namespace stelvane
