/*
 * Previews a media file on the one shared device and lets the user mark a start and an end in it.
 * Opening, measuring, playing and pausing go through the Mci functions, and whether a device is
 * open is read from their MciDeviceId, not from a flag kept here. The player bar's clicks arrive
 * in operatePlayer; the end of a play comes back as an event posted to the dialog, which the event
 * filter turns into playbackEnded. The spin boxes hold the clip itself, and their change handlers
 * pull values back to the media length. For a new file the order is open, then length, then
 * startWhole.
 */
#include "dialogs/common/mediaclip.h"

#include "platform/codepage.h"
#include "platform/mediaplayer.h"
#include "rendering/mediacontrol.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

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
    setObjectName("playerBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The handler copies `which`, because the parameter is gone by the time the button is clicked.
    const auto button = [&](const char* name, QStyle::StandardPixmap icon, Button which) {
        auto* b = Named(new QToolButton(this), name);
        b->setIcon(style()->standardIcon(icon));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, which] { emit clicked(which); });
        return b;
    };
    playButton = button("playButton", QStyle::SP_MediaPlay, btPlay);
    stopButton = button("stopButton", QStyle::SP_MediaStop, btStop);
    prevButton = button("prevButton", QStyle::SP_MediaSkipBackward, btPrev);
}

// The clip is a child of the dialog, which deletes it, while the controls belong to `parent`. The
// spin boxes start with a range of 0 to 100, so setLength has to run before real positions are put
// in them.
MediaClip::MediaClip(Workspace& ws, QDialog& form, QWidget& panel, bool soundOnly, QWidget* parent)
    : QObject(&form), ws_(ws), form_(form), panel_(panel), soundOnly_(soundOnly) {
    const auto spin = [&](const char* name) {
        auto* s = Named(new QSpinBox(parent), name);
        s->setRange(0, 100);
        return s;
    };
    startSpin = spin("startSpin");
    endSpin = spin("endSpin");
    positionSpin = spin("positionSpin");
    startLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::ClipStart)), parent), "startLabel");
    endLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::ClipEnd)), parent), "endLabel");
    startLabel->setBuddy(startSpin);
    endLabel->setBuddy(endSpin);
    markStartButton = Named(new QPushButton("<", parent), "markStartButton");
    markEndButton = Named(new QPushButton("<", parent), "markEndButton");
    playerBar = new MediaPlayerBar(parent);
    showBar(false);
    showClipControls(false);

    connect(playerBar, &MediaPlayerBar::clicked, this, &MediaClip::operatePlayer);
    connect(startSpin, &QSpinBox::valueChanged, this, &MediaClip::startChanged);
    connect(endSpin, &QSpinBox::valueChanged, this, &MediaClip::endChanged);
    connect(positionSpin, &QSpinBox::valueChanged, this, &MediaClip::positionChanged);
    connect(markStartButton, &QPushButton::clicked, this, &MediaClip::markStart);
    connect(markEndButton, &QPushButton::clicked, this, &MediaClip::markEnd);
    // However the dialog closes, the device goes with it.
    connect(&form, &QDialog::finished, this, &MediaClip::close);
    // The end of a play is delivered to the dialog and not to this object, so it has to be watched
    // from here.
    form.installEventFilter(this);
}

void MediaClip::addClipRows(QGridLayout& grid, int row) {
    grid.addWidget(startLabel, row, 0);
    grid.addWidget(startSpin, row, 1);
    grid.addWidget(markStartButton, row, 2);
    grid.addWidget(endLabel, row + 1, 0);
    grid.addWidget(endSpin, row + 1, 1);
    grid.addWidget(markEndButton, row + 1, 2);
}

// Catches MediaControlError alone; other exceptions pass through to the caller. Callers that need
// a value set it to 0 or false before the step, so a failing step leaves that default behind once
// the message has been shown.
bool MediaClip::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const MediaControlError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        return false;
    }
}

std::optional<std::string> MediaClip::chooseFile(const std::string& title, ChooserKind kind,
                                                const std::string& current) {
    auto chosen = ChooseFileOfKind(ws_, kind, title, current);
    if (chosen) close();
    return chosen;
}

bool MediaClip::open(const std::string& stored) {
    close();
    bool opened = false;
    guarded([&] { opened = OpenMediaElement(ws_, stored, panel_); });
    // Success takes both the answer of the opening call and a device id; if the step threw,
    // `opened` is still false.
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
    for (QSpinBox* s : {startSpin, endSpin, positionSpin})
        s->setMaximum(length > 0 ? length : INT_MAX);
}

void MediaClip::showBar(bool shown) {
    playerBar->setVisible(shown);
}

void MediaClip::showAll(bool shown) {
    showBar(shown);
    showClipControls(shown);
}

// The limit comes first, because setValue is cut to the current maximum: with the initial 100
// still in force, an end of 5000 would become 100.
void MediaClip::startWhole(int length) {
    setLength(length);
    startSpin->setValue(0);
    positionSpin->setValue(0);
    endSpin->setValue(length);
    showClipControls(true);
}

void MediaClip::fillStored(int start, int end) {
    // Lifts the limit so that a stored end such as 5000 is not cut to an earlier, smaller maximum.
    // With a device open, setLength must already have been called for its file.
    if (!isOpen()) setLength(0);
    startSpin->setValue(start);
    endSpin->setValue(end);
}

void MediaClip::showClipControls(bool shown) {
    // The list type is spelled out because the controls are pointers to different classes, from
    // which no common element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{startSpin, endSpin, positionSpin, startLabel,
                                                      endLabel, markStartButton, markEndButton})
        w->setVisible(shown);
}

std::pair<int, int> MediaClip::clip() const {
    // With start 3000 and end 1000 this gives 1000 and 3000. std::minmax returns references to the
    // two temporary values; converting to a pair of int in the return statement copies them in
    // time, so the result must not be held in an auto variable first.
    return std::minmax(startSpin->value(), endSpin->value());
}

void MediaClip::play(int from) {
    if (soundOnly_ && !AudioOutputAvailable()) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::NoAudioOutput));
        return;
    }
    // The position stays locked during a play and is released by the stop button, by the end of
    // the play or by a failed start.
    positionSpin->setEnabled(false);
    try {
        // Plays to the end of the media, not to endSpin. The length is asked for directly and not
        // through length(), so that a failure lands in this catch and stops the play, instead of
        // being reported there and continuing with 0.
        MciPlayInPanel(panel_, true, true, from, MciGetLength(), soundOnly_);
    } catch (const MediaControlError& e) {
        // No end will come: the position can be set again.
        positionSpin->setEnabled(true);
        tellPlayFailed(e);
    }
}

void MediaClip::tellPlayFailed(const std::exception& error) {
    // A sound that fails as it plays has an output that does not work.
    ws_.prompts.ShowMessageOk(soundOnly_ ? ws_.language.text(Text::NoAudioOutput)
                                         : ErrorMessage(ws_.language, error));
}

int MediaClip::pausedAt() {
    int at = 0;
    // Pausing keeps the device open, so the position can be read and a later play can start from
    // it. A failed pause is reported and counts as position 0.
    guarded([&] { at = MciPause(panel_); });
    return at;
}

void MediaClip::operatePlayer(MediaPlayerBar::Button button) {
    switch (button) {
    case MediaPlayerBar::btPlay:
        play(positionSpin->value());
        break;
    case MediaPlayerBar::btStop:
        positionSpin->setEnabled(true);
        positionSpin->setValue(pausedAt());
        break;
    case MediaPlayerBar::btPrev:
        positionSpin->setValue(0);
        play(0);
        break;
    }
}

void MediaClip::playbackEnded(bool failed) {
    positionSpin->setEnabled(true);
    // Called by hand, since the end of a play does not change the spin box and so sends no
    // valueChanged.
    positionChanged();
    // Wrapped in an exception so that a late failure gives the same message as one at the start; a
    // sound-only clip shows the missing output text either way.
    if (failed) tellPlayFailed(MediaControlError("Play Failed"));
}

// Held to the media length while a device is open; with none, or with a length that is
// not known, the value stays: a stored clip whose file cannot be opened keeps its start
// and end.
void MediaClip::holdToLength(QSpinBox& spin) {
    const int limit = length();
    // Setting the value runs the change handler again, which stops there: with a limit of 5000,
    // 7000 becomes 5000, and 5000 is no longer above the limit.
    if (limit > 0 && spin.value() > limit) spin.setValue(limit);
}

void MediaClip::startChanged() {
    holdToLength(*startSpin);
}

void MediaClip::endChanged() {
    holdToLength(*endSpin);
}

void MediaClip::positionChanged() {
    const int limit = length();
    // Unlike start and end, the position stays below the length: at 5000 of 5000 it becomes 4999,
    // leaving something to play.
    if (limit > 0 && positionSpin->value() >= limit) positionSpin->setValue(std::max(0, limit - 1));
}

void MediaClip::markStart() {
    startSpin->setValue(pausedAt());
    positionSpin->setValue(startSpin->value());
}

void MediaClip::markEnd() {
    endSpin->setValue(pausedAt());
    // Read back from endSpin, after its limit has been applied. Paused at the very end of 5000,
    // the end stays 5000 while the position becomes 4999.
    positionSpin->setValue(endSpin->value());
}

bool MediaClip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == MciNotifyEvent::eventType()) {
        playbackEnded(static_cast<MciNotifyEvent*>(event)->failed());
        // The event is consumed here and does not reach the dialog's own handling.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace stelvane
