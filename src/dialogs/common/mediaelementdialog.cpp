#include "dialogs/common/mediaelementdialog.h"

#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "workspace/interfacetext.h"
#include "rendering/storedpathedit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

MediaElementDialog::MediaElementDialog(Workspace& ws, int markerText, QWidget* parent)
    : ElementDialog(ws, parent), markerText_(markerText) {}

QGroupBox* MediaElementDialog::mediaGroup(int title, int fileChoice, int markerChoice, bool soundOnly,
                                        MediaClipLabels labels) {
    auto* group = Named(new QGroupBox(InterfaceText(ws_, title), this), "GroupBox1");
    RadioButton1 = Named(new QRadioButton(InterfaceText(ws_, fileChoice), group), "RadioButton1");
    Edit1 = Named(new ChooserEdit(group, [this] { BitBtn1Click(); }), "Edit1");
    BitBtn1 = Named(new QPushButton("...", group), "BitBtn1");
    RadioButton4 = Named(new QRadioButton(InterfaceText(ws_, markerChoice), group), "RadioButton4");
    RadioButton1->setChecked(true);
    Panel = Named(new QFrame(group), "Panel");
    clip = new MediaClip(ws_, *this, *Panel, soundOnly, labels, group);
    SpinEdit1 = clip->SpinEdit1;
    SpinEdit2 = clip->SpinEdit2;
    SpinEdit3 = clip->SpinEdit3;
    connect(BitBtn1, &QPushButton::clicked, this, &MediaElementDialog::BitBtn1Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &MediaElementDialog::RadioButton1Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &MediaElementDialog::RadioButton4Click);
    return group;
}

void MediaElementDialog::fillChoice(const ElementRecord& record) {
    if (record.Content == ws_.GetLangText(markerText_)) {
        RadioButton4->setChecked(true);
        RadioButton4Click();
        return;
    }
    ShowStoredPath(*Edit1, record.Content);
    RadioButton1Click();
    clip->fillStored(record.Colour1, record.Colour2);
}

void MediaElementDialog::focusChoice() {
    (RadioButton4->isChecked() ? RadioButton4 : RadioButton1)->setFocus();
}

std::string MediaElementDialog::cellText() const {
    return RadioButton1->isChecked() ? StoredPath(*Edit1) : ws_.GetLangText(markerText_);
}

bool MediaElementDialog::namesFile() const {
    return RadioButton1->isChecked();
}

} // namespace stelvane
