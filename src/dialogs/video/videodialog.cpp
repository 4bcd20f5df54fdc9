/*
 * Builds the form for a video element and carries its values between the controls and an
 * ElementRecord. One table of field bindings serves both directions, while the vanish switch and
 * the clip bounds are copied by hand beside it. Picking a file leads down one of two paths: a
 * Flash movie gets a text panel and its frame size, while other videos are opened in the shared
 * clip, which supplies length and natural size. A newly chosen file also resizes and centres the
 * box, whereas a reopened video leaves it alone. The clip is closed before the external editor
 * opens and reopened if that editor kept nothing.
 */
#include "dialogs/video/videodialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/mediaclip.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/movieheader.h"
#include "rendering/mnemonics.h"
#include "rendering/moviepanel.h"
#include "rendering/storedpathedit.h"
#include "ui/effectcombos.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/kindfields.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/notices.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace stelvane {
namespace {

// The clip of a video whose length is not known.
constexpr int kUnknownLength = 500000;
// Shared by the preview panel and the movie label laid over it, so that the label covers the panel
// exactly.
constexpr QSize kPanelSize(240, 180);

} // namespace

// The file, marker, box and clip controls come from the base class; only the playback group, the
// movie label and the two tool buttons are created here. The combos stay empty until prepare()
// fills them.
VideoDialog::VideoDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : MediaElementDialog(ws, std::move(subject), ContentChoice::Disappear, parent) {
    setObjectName("VideoDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewVideo)));
    afterClickRadio->setText(fromCp1252(ws.language.text(Text::AfterClick)));
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::AtFilmEnd)));

    QGroupBox* mediaBox =
        mediaGroup(Text::VideoGroup, Text::VideoFileChoice, Text::RemoveVideoChoice, false);
    auto* choice = new QGridLayout(mediaBox);
    previewPanel->setFixedSize(kPanelSize);
    // The label is a child of the preview panel and sits in no layout, so its geometry is set by
    // hand. It stays hidden until showMovie() needs it.
    moviePanel = Named(new QLabel(previewPanel), "moviePanel");
    moviePanel->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    moviePanel->setAlignment(Qt::AlignCenter);
    moviePanel->setWordWrap(true);
    moviePanel->setFrameShape(QFrame::Box);
    moviePanel->hide();
    choice->addWidget(fileRadio, 0, 0);
    choice->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 0, 1, 1, 3);
    choice->addWidget(previewPanel, 1, 0, 1, 4);
    choice->addWidget(clip->playerBar, 2, 0, 1, 2);
    choice->addWidget(positionSpin, 2, 2);
    clip->addClipRows(*choice, 3);
    choice->addWidget(markerChoice, 5, 0, 1, 4);

    auto* playback =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Playback)), this), "playbackGroup");
    auto* looks = new QGridLayout(playback);
    effectCombo = Named(new QComboBox(playback), "effectCombo");
    durationEdit = Named(new QLineEdit(playback), "durationEdit");
    effectPathEdit = Named(new QLineEdit(playback), "effectPathEdit");
    effectPathEdit->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    hideAtEndCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsAtFilmEnd)), playback),
                           "hideAtEndCheck");
    playerCombo = Named(new QComboBox(playback), "playerCombo");
    waitCombo = Named(new QComboBox(playback), "waitCombo");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), playback),
              "hideOnChangeCheck");
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::TransitionEffect)), *effectCombo), 0, 0);
    looks->addWidget(effectCombo, 0, 1, 1, 2);
    looks->addWidget(effectPathEdit, 1, 1, 1, 2);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::EffectDuration)), *durationEdit), 2, 0);
    looks->addWidget(durationEdit, 2, 1);
    looks->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), playback), 2, 2);
    looks->addWidget(playerCombo, 3, 0, 1, 3);
    looks->addWidget(waitCombo, 4, 0, 1, 3);
    looks->addWidget(hideAtEndCheck, 5, 0, 1, 3);
    looks->addWidget(hideOnChangeCheck, 6, 0, 1, 3);

    for (QWidget* w : std::initializer_list<QWidget*>{mediaBox, playback, boxGroup, previewPanel,
                                                      actionPanel, afterClickRadio, afterAppearRadio})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(mediaBox, 0, 0, 2, 1);
    layout->addWidget(playback, 0, 1);
    layout->addWidget(boxGroup, 1, 1);
    layout->addWidget(actionPanel, 2, 0, 1, 2);
    body_->addLayout(layout);
    viewVideoButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::VideoView)), this), "viewVideoButton");
    editVideoButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::EditVideo)), this), "editVideoButton");
    buttonRow_->insertWidget(0, editVideoButton);
    // Also inserted at position 0, which pushes the edit button one place right: the view button
    // ends up first.
    buttonRow_->insertWidget(0, viewVideoButton);

    connect(effectCombo, &QComboBox::currentIndexChanged, this, &VideoDialog::effectChanged);
    connect(viewVideoButton, &QPushButton::clicked, this, &VideoDialog::viewVideo);
    connect(editVideoButton, &QPushButton::clicked, this, &VideoDialog::editVideo);
}

// Each row is used for reading in fillControls() and for writing in composeFields(), so a field
// added here is both loaded and stored.
std::vector<FieldBinding> VideoDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {effectCombo, &ElementRecord::Effect, FieldConversion::ComboText},
                    {durationEdit, &ElementRecord::Duration, FieldConversion::Decimal},
                    {effectPathEdit, VideoFields<>::EffectPath, FieldConversion::Text},
                    {playerCombo, VideoFields<>::Player, FieldConversion::ComboText},
                    {waitCombo, MediaFields<>::StartOption, FieldConversion::ComboText},
                    {hideAtEndCheck, VideoFields<>::HidesAtEnd, FieldConversion::Flag},
                });
    return rows;
}

// The indexes that proposeNew() selects count the entries filled in here, so a change in the order
// of a list changes the defaults of a new video.
void VideoDialog::prepare() {
    FillVideoModeCombo(ws_.language, *playerCombo);
    FillVideoOptionCombo(ws_.language, *waitCombo);
    FillEffectCombo(ws_.language, *effectCombo, EffectList::Long);
}

void VideoDialog::proposeNew() {
    playerCombo->setCurrentIndex(0);
    waitCombo->setCurrentIndex(1);
    effectCombo->setCurrentIndex(0);
    fileRadio->setChecked(true);
    durationEdit->setText("1");
}

void VideoDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(ws_.language, bindings(), record);
    // A record without an effect shows the first entry, the same one a new video starts with.
    if (record.Effect.empty()) effectCombo->setCurrentIndex(0);
    // Only exactly 1 ticks the box. Any other stored number shows as unticked and is written back
    // as 0 by composeFields().
    hideOnChangeCheck->setChecked(MediaFields{record}.leavesOnChange() == 1.0);
    fillChoice(record);
}

void VideoDialog::afterFill() {
    // Called directly because the combo signals only a change of index: a record whose effect is
    // already the current entry would otherwise leave the path edit out of step.
    effectChanged();
    focusChoice();
}

void VideoDialog::showMediaControls(bool shown) {
    clip->showAll(shown);
    positionButton->setVisible(shown);
}

// Position and size are set together, so the box is always centred for the size just given. For
// example, a video 1000 wide on a page 800 wide gets a left of -100.
void VideoDialog::centreBox(QSize size) {
    widthEdit->setText(QString::number(size.width()));
    heightEdit->setText(QString::number(size.height()));
    // A video larger than the page starts before its edge.
    const QRect centred = CentredOnPage(ws_.project, size);
    leftEdit->setText(QString::number(centred.left()));
    topEdit->setText(QString::number(centred.top()));
}

// The header can fail in two ways, an empty result or a FileError, and both leave `size` empty.
// The box then keeps its values, and the panel is still shown with whatever text can be made
// without a size. Without `sizeBox` both failures pass silently.
void VideoDialog::showMovie(const std::string& path, bool sizeBox) {
    showMediaControls(false);
    for (QSpinBox* s : {startSpin, endSpin, positionSpin})
        s->setValue(0);
    // Hidden a moment ago together with the clip controls, but a movie's box can still be
    // positioned.
    positionButton->show();
    std::optional<MovieFrameSize> size;
    try {
        size = ReadSwfRect(path);
        if (!size && sizeBox) ws_.prompts.ShowMessageOk(MovieHeaderUnreadNotice(ws_.language, path));
    } catch (const FileError& e) {
        if (sizeBox) ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
    }
    if (size && sizeBox) centreBox(QSize(size->width, size->height));
    moviePanel->setText(MoviePanelText(path, size));
    moviePanel->show();
}

void VideoDialog::chooseFile() {
    const auto chosen = clip->chooseFile(ws_.language.text(Text::ChooseVideo), ChooserKind::Video, StoredPath(*fileEdit));
    // A cancelled chooser changes nothing, not even the radio button.
    if (!chosen) return;
    fileRadio->setChecked(true);
    // The edit holds the path without its drive, while the movie header below is read through the
    // full chosen path.
    ShowStoredPath(*fileEdit, WithoutDrive(*chosen));
    if (IsFlashMovie(*chosen)) {
        showMovie(*chosen, true);
        return;
    }
    moviePanel->hide();
    clip->showBar(true);
    // When the clip does not open, the box keeps its size, but the steps after it still run.
    if (clip->open(StoredPath(*fileEdit))) centreBox(clip->naturalSize());
    const int length = clip->length();
    // A length of 0 counts as unknown, so the clip is started with 500000 instead; a reported
    // 12000 would be used as it is.
    clip->startWhole(length != 0 ? length : kUnknownLength);
    positionButton->show();
}

void VideoDialog::useFile() {
    fileRadio->setChecked(true);
    for (QLineEdit* e : {leftEdit, topEdit, widthEdit, heightEdit})
        e->setEnabled(true);
    // With no file yet, this choice leads straight to the chooser. Cancelling it leaves the radio
    // button checked over an empty edit, which check() then refuses.
    if (fileEdit->text().isEmpty()) {
        chooseFile();
        return;
    }
    const std::string stored = StoredPath(*fileEdit);
    if (IsFlashMovie(stored)) {
        if (LocateMediaFile(ws_.folders, stored).empty()) return;
        // The lookup above only tells whether the movie is found; the path is built from the
        // current media root. While `ready_` is false, the box keeps its values and an unreadable
        // header raises no message.
        showMovie(ws_.folders.CurrentMediaRoot + stored, ready_);
        return;
    }
    if (!clip->open(stored)) return;
    clip->showBar(true);
    // Only the length is passed on. Unlike chooseFile(), this neither restarts the clip as a whole
    // nor resizes the box.
    clip->setLength(clip->length());
    clip->showClipControls(true);
    positionButton->show();
}

void VideoDialog::markerChoiceChanged() {
    // The marker's box is proposed only once the dialog is ready, so filling the controls does not
    // replace the values being loaded.
    if (ready_) proposeMarkerBox();
    showMediaControls(false);
}

void VideoDialog::effectChanged() {
    ShowEffectPath(ws_.language, *effectCombo, *effectPathEdit);
}

void VideoDialog::viewVideo() {
    RunDialogTool(ws_, ExternalTool::VideoViewer, StoredPath(*fileEdit));
}

void VideoDialog::editVideo() {
    // The video editor starts alone, whatever the dialog holds.
    RunDialogTool(ws_, ExternalTool::VideoEditor, "");
}

std::optional<VideoDialog::Refusal> VideoDialog::check() {
    // Only the file choice needs a path, so the disappear marker passes with an empty edit.
    if (fileRadio->isChecked() && fileEdit->text().isEmpty()) return Refusal{89, chooseFileButton};
    return std::nullopt;
}

void VideoDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    // The view is const, but its accessors refer to the fields of `record`, so the assignments
    // below write into the record itself.
    const MediaFields media{record};
    media.leavesOnChange() = hideOnChangeCheck->isChecked() ? 1.0 : 0.0;
    std::tie(media.clipStart(), media.clipEnd()) = storedClip();
}

void VideoDialog::beforeEditorOpens() {
    // The clip lets go of the video here; afterEditorKeptNothing() opens it again through
    // useFile().
    clip->close();
}

void VideoDialog::afterEditorKeptNothing() {
    if (fileRadio->isChecked()) useFile();
}

} // namespace stelvane
