#include "dialogs/common/mediaclip.h"

#include "platform/codepage.h"
#include "platform/mediaplayer.h"
#include "rendering/mediacontrol.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"

#include <climits>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace stelvane {

MediaPlayerBar::MediaPlayerBar(QWidget* parent) : QWidget(parent) {
    setObjectName("MediaPlayer1");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, QStyle::StandardPixmap icon, Button which) {
        auto* b = Named(new QToolButton(this), name);
        b->setIcon(style()->standardIcon(icon));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, which] { emit clicked(which); });
        return b;
    };
    PlayButton = button("btPlay", QStyle::SP_MediaPlay, btPlay);
    StopButton = button("btStop", QStyle::SP_MediaStop, btStop);
    PrevButton = button("btPrev", QStyle::SP_MediaSkipBackward, btPrev);
}

MediaClip::MediaClip(Workspace& ws, QDialog& form, QWidget& panel, bool soundOnly,
                     MediaClipLabels labels, QWidget* parent)
    : QObject(&form), ws_(ws), form_(form), panel_(panel), soundOnly_(soundOnly) {
    const auto spin = [&](const char* name) {
        auto* s = Named(new QSpinBox(parent), name);
        s->setRange(0, 100);
        return s;
    };
    SpinEdit1 = spin("SpinEdit1");
    SpinEdit2 = spin("SpinEdit2");
    SpinEdit3 = spin("SpinEdit3");
    StartLabel = Named(new QLabel(InterfaceText(ws, 668), parent), labels.start);
    EndLabel = Named(new QLabel(InterfaceText(ws, 669), parent), labels.end);
    StartLabel->setBuddy(SpinEdit1);
    EndLabel->setBuddy(SpinEdit2);
    BitBtn2 = Named(new QPushButton("<", parent), "BitBtn2");
    BitBtn3 = Named(new QPushButton("<", parent), "BitBtn3");
    MediaPlayer1 = new MediaPlayerBar(parent);
    showBar(false);
    showClipControls(false);

    connect(MediaPlayer1, &MediaPlayerBar::clicked, this, &MediaClip::MediaPlayer1Click);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &MediaClip::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &MediaClip::SpinEdit2Change);
    connect(SpinEdit3, &QSpinBox::valueChanged, this, &MediaClip::SpinEdit3Change);
    connect(BitBtn2, &QPushButton::clicked, this, &MediaClip::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &MediaClip::BitBtn3Click);
    // However the dialog closes, the device goes with it.
    connect(&form, &QDialog::finished, this, &MediaClip::close);
    form.installEventFilter(this);
}

void MediaClip::addClipRows(QGridLayout& grid, int row) {
    grid.addWidget(StartLabel, row, 0);
    grid.addWidget(SpinEdit1, row, 1);
    grid.addWidget(BitBtn2, row, 2);
    grid.addWidget(EndLabel, row + 1, 0);
    grid.addWidget(SpinEdit2, row + 1, 1);
    grid.addWidget(BitBtn3, row + 1, 2);
}

bool MediaClip::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const MediaControlError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
        return false;
    }
}

std::optional<std::string> MediaClip::chooseFile(const std::string& title, ChooserKind kind) {
    auto chosen = ChooseFileOfKind(ws_, kind, title);
    if (chosen) close();
    return chosen;
}

bool MediaClip::open(const std::string& stored) {
    close();
    bool opened = false;
    guarded([&] { opened = OpenMediaElement(ws_, stored, "", "", panel_); });
    return opened && isOpen();
}

bool MediaClip::isOpen() const {
    return MciDeviceId != 0;
}

void MediaClip::close() {
    guarded([] { MciClose(nullptr); });
}

int MediaClip::length() {
    int length = 0;
    guarded([&] { length = MciGetLength(); });
    return length;
}

QSize MediaClip::naturalSize() {
    int width = 0, height = 0;
    guarded([&] { MciGetSourceRect(width, height); });
    return QSize(width, height);
}

void MediaClip::setLength(int length) {
    for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3})
        s->setMaximum(length > 0 ? length : INT_MAX);
}

void MediaClip::showBar(bool shown) {
    MediaPlayer1->setVisible(shown);
}

void MediaClip::showAll(bool shown) {
    showBar(shown);
    showClipControls(shown);
}

void MediaClip::startWhole(int length) {
    setLength(length);
    SpinEdit1->setValue(0);
    SpinEdit3->setValue(0);
    SpinEdit2->setValue(length);
    showClipControls(true);
}

void MediaClip::fillStored(int start, int end) {
    if (!isOpen()) setLength(0);
    SpinEdit1->setValue(start);
    SpinEdit2->setValue(end);
}

void MediaClip::showClipControls(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, SpinEdit2, SpinEdit3, StartLabel,
                                                      EndLabel, BitBtn2, BitBtn3})
        w->setVisible(shown);
}

std::pair<int, int> MediaClip::clip() const {
    return std::minmax(SpinEdit1->value(), SpinEdit2->value());
}

void MediaClip::play(int from) {
    if (soundOnly_ && !AudioOutputAvailable()) {
        ws_.prompts.plainMessage(ws_.GetLangText(911));
        return;
    }
    SpinEdit3->setEnabled(false);
    guarded([&] { MciPlayInPanel(panel_, true, true, from, MciGetLength(), soundOnly_); });
}

int MediaClip::pausedAt() {
    int at = 0;
    guarded([&] { at = MciPause(panel_); });
    return at;
}

void MediaClip::MediaPlayer1Click(MediaPlayerBar::Button button) {
    switch (button) {
    case MediaPlayerBar::btPlay:
        play(SpinEdit3->value());
        break;
    case MediaPlayerBar::btStop:
        SpinEdit3->setEnabled(true);
        SpinEdit3->setValue(pausedAt());
        break;
    case MediaPlayerBar::btPrev:
        SpinEdit3->setValue(0);
        play(0);
        break;
    }
}

void MediaClip::MMNotify() {
    SpinEdit3->setEnabled(true);
    SpinEdit3Change();
}

// Held to the media length while a device is open; with none, or with a length that is
// not known, the value stays: a stored clip whose file cannot be opened keeps its start
// and end.
void MediaClip::holdToLength(QSpinBox& spin) {
    const int limit = length();
    if (limit > 0 && spin.value() > limit) spin.setValue(limit);
}

void MediaClip::SpinEdit1Change() {
    holdToLength(*SpinEdit1);
}

void MediaClip::SpinEdit2Change() {
    holdToLength(*SpinEdit2);
}

void MediaClip::SpinEdit3Change() {
    const int limit = length();
    if (limit > 0 && SpinEdit3->value() >= limit) SpinEdit3->setValue(std::max(0, limit - 1));
}

void MediaClip::BitBtn2Click() {
    SpinEdit1->setValue(pausedAt());
    SpinEdit3->setValue(SpinEdit1->value());
}

void MediaClip::BitBtn3Click() {
    SpinEdit2->setValue(pausedAt());
    SpinEdit3->setValue(SpinEdit2->value());
}

bool MediaClip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == MciNotifyEvent::eventType()) {
        MMNotify();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace stelvane
