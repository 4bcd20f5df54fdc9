/*
 * Builds the form for one animation, loads an element into it and writes it back. The constructor
 * makes the widgets once, prepare fills the lists, and proposeNew or fillControls then sets the
 * values, so the lists have to be filled first. Loading and saving go through the same bindings
 * table, except for the picture path and the appearance mode, which need steps of their own.
 * previewPicture leaves behind the picture's size and its transparent colour, which chooseFile and
 * composeFields read later. Picture and marker are two states of one form, switched by useFile and
 * markerChoiceChanged.
 */
#include "dialogs/animation/animationdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/picturechoice.h"
#include "generator/animationoutput.h"
#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "rendering/mnemonics.h"
#include "rendering/storedpathedit.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/freepath.h"
#include "workspace/document/kindfields.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/document/storedchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {
namespace {

// The refusal of a free path that is not a list of whole numbers.
std::string freePathNotice(const InterfaceLanguage& language) {
    return language.text(Text::FreePathFormat);
}

} // namespace

// The base class has already made boxGroup, actionPanel and the two action radios, so this only
// renames and extends them. The new widgets get the dialog or one of its groups as parent, and Qt
// deletes them with it; the member pointers own nothing.
AnimationDialog::AnimationDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("AnimationDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewAnimation)));

    auto* pictureGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::AnimatedPicture)), this), "pictureGroup");
    auto* choice = new QGridLayout(pictureGroup);
    fileRadio = Named(new QRadioButton(fromCp1252(ws.language.text(Text::AnimationPicture)), pictureGroup),
                      "fileRadio");
    // The edit gets chooseFile as its callback, the same method the button beside it is connected
    // to, so both ways of choosing also reset the box and the arrival point.
    fileEdit = Named(new ChooserEdit(pictureGroup, [this] { chooseFile(); }), "fileEdit");
    chooseFileButton = Named(new QPushButton("...", pictureGroup), "chooseFileButton");
    markerChoice = Named(new QRadioButton(fromCp1252(ws.language.text(Text::RemoveAnimation)), pictureGroup),
                         "markerChoice");
    previewPanel = Named(new QFrame(pictureGroup), "previewPanel");
    previewPanel->setFixedSize(121, 113);
    previewImage = Named(new PictureView(previewPanel), "previewImage");
    previewImage->box.geometry = QRect(0, 0, 121, 113);
    previewImage->refresh();
    fileRadio->setChecked(true);
    choice->addWidget(fileRadio, 0, 0);
    choice->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 0, 1, 1, 2);
    choice->addWidget(markerChoice, 1, 0, 1, 3);
    choice->addWidget(previewPanel, 0, 3, 3, 1);

    auto* motionGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Appearance)), this), "motionGroup");
    auto* motion = new QGridLayout(motionGroup);
    motionCombo = Named(new QComboBox(motionGroup), "motionCombo");
    freePathEdit = Named(new QLineEdit(motionGroup), "freePathEdit");
    freePathEdit->setToolTip("x1 y1 x2 y2 ... xn-1 yn-1");
    // The same limit as the cut in composeFields; change both together.
    freePathEdit->setMaxLength(249);
    durationEdit = Named(new QLineEdit(motionGroup), "durationEdit");
    repeatEdit = Named(new QLineEdit(motionGroup), "repeatEdit");
    speedCombo = Named(new QComboBox(motionGroup), "speedCombo");
    appearModeCombo = Named(new QComboBox(motionGroup), "appearModeCombo");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), motionGroup),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::AnimationInBackground)), motionGroup),
              "inBackgroundCheck");
    motion->addWidget(motionCombo, 0, 0, 1, 3);
    motion->addWidget(freePathEdit, 1, 0, 1, 3);
    motion->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::EffectDuration)), *durationEdit), 2, 0);
    motion->addWidget(durationEdit, 2, 1);
    motion->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), motionGroup), 2, 2);
    motion->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::Repetitions)), *repeatEdit), 3, 0);
    motion->addWidget(repeatEdit, 3, 1);
    motion->addWidget(speedCombo, 4, 0, 1, 3);
    motion->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::AppearanceMode)), *appearModeCombo), 5,
                      0);
    motion->addWidget(appearModeCombo, 5, 1, 1, 2);
    motion->addWidget(hideOnChangeCheck, 6, 0, 1, 3);
    motion->addWidget(inBackgroundCheck, 7, 0, 1, 3);

    // The box group holds the start point and size, then the arrival point.
    auto* box = static_cast<QGridLayout*>(boxGroup->layout());
    // The labels are found by their order as children, not by name: the first is taken for the
    // left caption and the second for the top one. The list is taken before the arrival labels
    // join the group. With fewer than two labels the captions stay as they were.
    const QList<QLabel*> boxLabels = boxGroup->findChildren<QLabel*>();
    if (boxLabels.size() >= 2) {
        boxLabels[0]->setText(fromCp1252(ws.language.text(Text::AnimationLeft)));
        boxLabels[1]->setText(fromCp1252(ws.language.text(Text::AnimationTop)));
    }
    box->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Arrival)), boxGroup), 2, 0, 1, 4);
    // Both labels are kept as members because showArrival hides and shows them together with their
    // edits.
    arrivalLeftLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::Left)), boxGroup), "arrivalLeftLabel");
    arrivalTopLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::Top)), boxGroup), "arrivalTopLabel");
    arrivalLeftEdit = Named(new QLineEdit(boxGroup), "arrivalLeftEdit");
    arrivalTopEdit = Named(new QLineEdit(boxGroup), "arrivalTopEdit");
    arrivalLeftLabel->setBuddy(arrivalLeftEdit);
    arrivalTopLabel->setBuddy(arrivalTopEdit);
    box->addWidget(arrivalLeftLabel, 3, 0);
    box->addWidget(arrivalLeftEdit, 3, 1);
    box->addWidget(arrivalTopLabel, 3, 2);
    box->addWidget(arrivalTopEdit, 3, 3);

    afterClickRadio->setText(fromCp1252(ws.language.text(Text::AfterClickOnAnimation)));
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::AtAnimationEnd)));
    editPictureButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::Draw)), this), "editPictureButton");
    scanButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Scanner)), this), "scanButton");
    auto* tools = new QHBoxLayout;
    tools->addWidget(editPictureButton);
    tools->addWidget(scanButton);

    for (QWidget* w :
         {static_cast<QWidget*>(pictureGroup), static_cast<QWidget*>(motionGroup),
          static_cast<QWidget*>(boxGroup), static_cast<QWidget*>(actionPanel), previewPanel,
          static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(pictureGroup, 0, 0, 1, 2);
    layout->addWidget(motionGroup, 1, 0);
    layout->addWidget(boxGroup, 1, 1);
    layout->addWidget(actionPanel, 2, 0, 1, 2);
    layout->addLayout(tools, 3, 0, 1, 2);
    body_->addLayout(layout);

    // clicked and activated fire for the user's actions only, not for setChecked or
    // setCurrentIndex. Code that sets a radio therefore has to call useFile or markerChoiceChanged
    // itself, as fillControls does. currentIndexChanged also fires when code changes the index.
    connect(fileRadio, &QRadioButton::clicked, this, &AnimationDialog::useFile);
    connect(markerChoice, &QRadioButton::clicked, this, &AnimationDialog::markerChoiceChanged);
    connect(chooseFileButton, &QPushButton::clicked, this, &AnimationDialog::chooseFile);
    connect(appearModeCombo, &QComboBox::activated, this, &AnimationDialog::appearModeChanged);
    connect(motionCombo, &QComboBox::currentIndexChanged, this, &AnimationDialog::motionChanged);
    connect(speedCombo, &QComboBox::currentIndexChanged, this, &AnimationDialog::motionChanged);
    connect(editPictureButton, &QPushButton::clicked, this, &AnimationDialog::editPicture);
    connect(scanButton, &QPushButton::clicked, this, &AnimationDialog::scanPicture);
}

// A row added here is both loaded by fillControls and saved by composeFields. The arrival point is
// bound as text, so a typing error passes through unnoticed here and is caught in composeFields.
// The appearance mode has no row because its stored text also depends on transparentHex.
std::vector<FieldBinding> AnimationDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {durationEdit, &ElementRecord::Duration, FieldConversion::Decimal},
                    {arrivalLeftEdit, ArrivalFields<>::ArrivalLeft, FieldConversion::Text},
                    {arrivalTopEdit, ArrivalFields<>::ArrivalTop, FieldConversion::Text},
                    {motionCombo, AnimationFields<>::Motion, FieldConversion::ComboIndex},
                    {speedCombo, AnimationFields<>::Pace, FieldConversion::ComboIndex},
                    {repeatEdit, AnimationFields<>::Repeats, FieldConversion::Integer},
                    {freePathEdit, AnimationFields<>::FreePath, FieldConversion::Text},
                    {hideOnChangeCheck, &ElementRecord::AutoHide, FieldConversion::YesNo},
                    {inBackgroundCheck, &ElementRecord::InBackground, FieldConversion::YesNo},
                });
    return rows;
}

// Has to run before an index is set: setCurrentIndex on an empty combo box selects nothing. The
// colour goes back to white so that one found by an earlier preview is not stored with this
// element.
void AnimationDialog::prepare() {
    transparentHex = "#FFFFFF";
    FillAppearModeCombo(ws_.language, *appearModeCombo);
    FillAnimModeCombo(ws_.language, *motionCombo);
    FillAnimOptionCombo(ws_.language, *speedCombo);
    ClearPreview(*previewImage);
}

// The radio is set without calling useFile, which would open the picture chooser at once because
// no file is named yet.
void AnimationDialog::proposeNew() {
    durationEdit->setText("5");
    repeatEdit->setText("0");
    for (QComboBox* combo : {motionCombo, appearModeCombo, speedCombo})
        combo->setCurrentIndex(0);
    fileRadio->setChecked(true);
}

void AnimationDialog::fillControls(const ElementRecord& record) {
    // While ready_ is false, markerChoiceChanged only shows and hides controls. Otherwise loading
    // a stored marker would propose a new box over the stored one.
    ready_ = false;
    FillFromRecord(ws_.language, bindings(), record);
    // Selected before useFile below, because the preview is drawn in the mode the list stands on.
    SelectAppearMode(ws_.language, *appearModeCombo, record.AppearMode);
    if (IsBoxMarker(ws_.language, record.Content)) {
        markerChoice->setChecked(true);
        markerChoiceChanged();
        // The marker's own box and arrival, whatever the choice proposed.
        FillFromRecord(ws_.language, boxBindings(), record);
        const ArrivalFields marker{record};
        arrivalLeftEdit->setText(fromCp1252(marker.arrivalLeft()));
        arrivalTopEdit->setText(fromCp1252(marker.arrivalTop()));
    } else {
        // The path goes in before useFile, which opens the picture chooser when it finds the edit
        // empty.
        ShowStoredPath(*fileEdit, record.Content);
        useFile();
    }
}

// motionChanged is called by hand because the combo box sends no signal when the loaded index
// equals the current one; the path edit could then keep the wrong visibility.
void AnimationDialog::afterFill() {
    motionChanged();
    // The dialog opens on the element's choice: a picture or the marker.
    (markerChoice->isChecked() ? markerChoice : fileRadio)->setFocus();
}

// Hiding leaves the texts in place, and the bindings still save them, so a marker stores an
// arrival point that the user does not see.
void AnimationDialog::showArrival(bool shown) {
    for (QWidget* w :
         {static_cast<QWidget*>(arrivalLeftEdit), static_cast<QWidget*>(arrivalTopEdit),
          static_cast<QWidget*>(arrivalLeftLabel), static_cast<QWidget*>(arrivalTopLabel)})
        w->setVisible(shown);
}

// With no file named, this hands over to chooseFile, which calls back here once a picture is
// chosen. That inner call draws the preview and shows the position button, so the outer one just
// returns. If the user cancels, the radio stays on the picture with an empty edit, and check
// refuses the dialog until a file is chosen.
void AnimationDialog::useFile() {
    fileRadio->setChecked(true);
    for (QLineEdit* edit : {leftEdit, topEdit, widthEdit, heightEdit})
        edit->setEnabled(true);
    showArrival(true);
    if (fileEdit->text().isEmpty()) {
        chooseFile();
        return;
    }
    previewPicture();
    positionButton->show();
}

// The two results outlive the call: chooseFile sizes the box from pictureSize, and composeFields
// stores transparentHex with the appearance mode.
void AnimationDialog::previewPicture() {
    const AppearModePreview shown =
        PreviewInAppearMode(ws_, *previewPanel, *fileEdit, *previewImage, *appearModeCombo, true);
    transparentHex = shown.transparentHex;
    pictureSize = shown.natural;
}

// A cancelled choice changes nothing. Otherwise useFile has to come first, since its preview sets
// the pictureSize read next. The box then takes the natural size, centred on the page, and the
// arrival is set equal to the start. A 200 by 100 picture centred at 300, 250 gets width 200,
// height 100, and both points at 300, 250, so it has no distance to travel until the user changes
// one of them.
void AnimationDialog::chooseFile() {
    if (!ChoosePictureInto(ws_, *fileEdit, previewImage)) return;
    useFile();
    const QSize natural = pictureSize;
    widthEdit->setText(QString::number(natural.width()));
    heightEdit->setText(QString::number(natural.height()));
    const QRect centred = CentredOnPage(ws_.project, natural);
    leftEdit->setText(QString::number(centred.left()));
    topEdit->setText(QString::number(centred.top()));
    showArrival(true);
    arrivalLeftEdit->setText(leftEdit->text());
    arrivalTopEdit->setText(topEdit->text());
    positionButton->show();
}

void AnimationDialog::markerChoiceChanged() {
    widthEdit->setEnabled(true);
    heightEdit->setEnabled(true);
    showArrival(false);
    positionButton->hide();
    // Past this point values are overwritten, so it is reached only for a choice made on a loaded
    // dialog, not during fillControls.
    if (!ready_ || !markerChoice->isChecked()) return;
    // The marker takes the box of the animation it removes, disappear markers skipped.
    if (!proposeMarkerBox(GetPreviousAnimPosition)) {
        // Used when proposeMarkerBox returns false. The two edits are hidden in this state, but
        // their texts are still saved, so they need whole numbers that nextMarkerBox can read
        // back.
        arrivalLeftEdit->setText("2");
        arrivalTopEdit->setText("2");
    }
}

// A marker has no picture to redraw. For a picture the callback goes through previewPicture, so
// transparentHex is renewed along with the image.
void AnimationDialog::appearModeChanged() {
    if (fileRadio->isChecked())
        PreviewAppearModeChange(ws_, *appearModeCombo, [this] { previewPicture(); });
}

// Rests on the order in which FillAnimModeCombo fills the list, since only the index is read. The
// visibility of the path edit and the test in check both ask here, so a path is checked exactly
// when its edit is meant to show.
bool AnimationDialog::freePathChosen() const {
    return MotionModeOf(motionCombo->currentIndex()) == MotionMode::FreePath;
}

// Only visibility changes: a path typed earlier survives a switch to another motion and back, and
// is saved even while hidden.
void AnimationDialog::motionChanged() {
    freePathEdit->setVisible(freePathChosen());
}

void AnimationDialog::editPicture() {
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*fileEdit));
}

void AnimationDialog::scanPicture() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

// Returns the first refusal, with the control it concerns, or nullopt to accept. A marker passes
// at once, as it has neither a picture nor a visible arrival point. Here the arrival is only
// tested for being empty; whether it is a number is tested in composeFields.
std::optional<AnimationDialog::Refusal> AnimationDialog::check() {
    if (!fileRadio->isChecked()) return std::nullopt;
    if (arrivalLeftEdit->text().isEmpty() || arrivalTopEdit->text().isEmpty())
        return Refusal{84, arrivalLeftEdit};
    if (fileEdit->text().isEmpty()) return Refusal{0, chooseFileButton};
    // The path is read only when the motion uses it, so a malformed text left in the hidden edit
    // does not block another motion.
    if (freePathChosen() &&
        !ReadFreePath(toCp1252(freePathEdit->text())).whole)
        return Refusal{0, freePathEdit, freePathNotice(ws_.language)};
    return std::nullopt;
}

void AnimationDialog::composeFields(ElementRecord& record) {
    // "No effect" as it was stored, in whatever language.
    if (EffectOf(ws_.language, record.Effect) != Effect::None) record.Effect = EffectText(ws_.language, Effect::None);
    ComposeIntoRecord(bindings(), record);
    if (fileRadio->isChecked()) {
        // The arrival is kept as text but read as a whole number by the page and the next
        // marker's box: a typing error is refused as the box's are.
        IntegerFromEdit(*arrivalLeftEdit);
        IntegerFromEdit(*arrivalTopEdit);
    }
    // Not covered by the bindings: the text is built from the selected mode and the colour the
    // last preview found.
    record.AppearMode = AppearModeText(ws_.language, *appearModeCombo, transparentHex);
    // A reference into the record, so the assignment below changes the stored path itself. A
    // shorter path is left whole; one of 300 characters would keep its first 249.
    std::string& freePath = AnimationFields{record}.freePath();
    freePath = freePath.substr(0, 249);
}

std::string AnimationDialog::cellText() const {
    return fileRadio->isChecked() ? StoredPath(*fileEdit) : ContentChoiceText(ws_.language, ContentChoice::Disappear);
}

// Has to agree with cellText: true exactly when that returns a path and not the disappear text.
bool AnimationDialog::namesFile() const {
    return fileRadio->isChecked();
}

// The arrival point is used and not the start, because the picture ends its travel there. An 80 by
// 60 picture going from 10, 10 to 300, 200 gives the box 300, 200, 80, 60.
std::optional<ElementBox> AnimationDialog::nextMarkerBox(const ElementRecord& record) const {
    // The box at the arrival point (checked as whole numbers before anything was written).
    return ElementBox{ArrivalLeft(record), ArrivalTop(record), record.Width, record.Height};
}

} // namespace stelvane
