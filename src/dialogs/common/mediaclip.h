// The media part the sound and video dialogs share: the chosen file opened in a panel on
// the one media device, the bar of the preview (play, stop, previous), the position read
// back when it stops, and the clip's start and end with their rules. The device is closed
// whenever the dialog closes, however it closes.
#pragma once

#include "workspace/storage/filechoosers.h"

#include <exception>
#include <functional>
#include <optional>
#include <QWidget>
#include <string>
#include <utility>

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace stelvane {

class Workspace;

// The media player bar: play, stop and previous only, doing nothing of its own; the
// dialog says what each button does.
class MediaPlayerBar : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btStop, btPrev };
    explicit MediaPlayerBar(QWidget* parent);
    QToolButton *playButton, *stopButton, *prevButton;
signals:
    void clicked(MediaPlayerBar::Button button);
};

class MediaClip : public QObject {
    Q_OBJECT
public:
    // The controls are made inside `parent` for the dialog to lay out; the play shows its
    // video in `panel` unless the clip is sound only.
    MediaClip(Workspace& ws, QDialog& form, QWidget& panel, bool soundOnly, QWidget* parent);

    QSpinBox *startSpin, *endSpin, *positionSpin; // start, end, current position (ms)
    QLabel *startLabel, *endLabel;
    QPushButton *markStartButton, *markEndButton; // the current position as start, as end
    MediaPlayerBar* playerBar;

    // The start and the end, each a label, its spin edit and its "<" button, in `grid` at
    // `row` and the row under it.
    void addClipRows(QGridLayout& grid, int row);

    // The chooser of that kind of file with this title, opening on `current` (the stored path
    // of the file the dialog holds); a chosen file closes the device and is given with its
    // drive, nothing when the choice was cancelled.
    std::optional<std::string> chooseFile(const std::string& title, ChooserKind kind, const std::string& current);
    // Opens a stored file (its path without drive) in the panel, closing the device first;
    // false when it did not open, its reason told to the user.
    bool open(const std::string& stored);
    bool isOpen() const;
    void close();
    // The media length, 0 while no device is open; a failing query is told to the user.
    int length();
    // The video's natural size; 0 x 0 for a sound or while no device is open.
    QSize naturalSize();
    // The limit of the three spin edits. A length of 0 (no sound open, or one whose length
    // is not known) sets no limit, so that the values already there stay as they are.
    void setLength(int length);
    void showBar(bool shown);
    // The bar, the start and end with their labels and buttons, and the current position.
    void showAll(bool shown);
    // The start and end with their labels and buttons, and the current position.
    void showClipControls(bool shown);
    // A newly chosen file's clip: all of it, from 0, shown.
    void startWhole(int length);
    // A stored clip after its file was reopened; when it did not open, no limit is set,
    // so that the clip stays as it was stored and the element can be stored again.
    void fillStored(int start, int end);
    // The clip as it is stored: the smaller and the larger of start and end.
    std::pair<int, int> clip() const;

    void operatePlayer(MediaPlayerBar::Button button);
    // The end of a play; a failed one is told as one that fails as it starts.
    void playbackEnded(bool failed);
    void startChanged();
    void endChanged();
    void positionChanged();
    void markStart();
    void markEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellPlayFailed(const std::exception& error);
    // A media step; the error of a failing one is told to the user.
    bool guarded(const std::function<void()>& step);
    void play(int from);
    int pausedAt();
    void holdToLength(QSpinBox& spin);

    Workspace& ws_;
    QDialog& form_;
    QWidget& panel_;
    bool soundOnly_;
};

} // namespace stelvane
