/*
 * Edits a picture element whose content is a picture file, a colour gradient, a plain colour or a
 * marker that removes the element. The radio buttons hold that choice, and useFile, useGradient,
 * usePlainColour and markerChoiceChanged adapt the controls and the preview to it, for clicks and
 * for fillControls alike. The colours live in ws_.dialogs, so the swatches are repainted from
 * there after a change. previewPicture leaves the picture's size for chooseFile and the
 * transparent colour for composeFields, while check tests defaultBox. cellText turns the choice
 * back into the row's content.
 */
#include "dialogs/picture/picturedialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/picturechoice.h"
#include "dialogs/picture/picturereduction.h"
#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "rendering/mnemonics.h"
#include "rendering/storedpathedit.h"
#include "ui/effectcombos.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/document/kindfields.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagefiles.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace stelvane {
namespace {

// A picture view that runs a function when the mouse button is released over a press that began on
// it; it looks at neither the button nor the position.
class ClickPicture : public PictureView {
public:
    ClickPicture(QWidget* parent, std::function<void()> click)
        : PictureView(parent), click_(std::move(click)) {}

protected:
    // Empty on purpose: a handled press stays accepted, and Qt then sends the matching release to
    // this widget. QWidget's own handler would ignore the press and pass it on to the parent.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override { click_(); }

private:
    std::function<void()> click_;
};

// The preview's place inside its panel for a colour or gradient, which also gives the
// default box of a colour element on a row without any record.
constexpr QRect kColourPreviewBox(2, 2, 116, 108);

} // namespace

// Builds both tabs first and connects the signals last, so that setting up the widgets runs none
// of the slots.
PictureDialog::PictureDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("PictureDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewPicture)));
    tabs = Named(new QTabWidget(this), "tabs");
    // The pages need no parent here, because addTab hands them to the tab widget, which then owns
    // them.
    elementTab = Named(new QWidget, "elementTab");
    actionTab = Named(new QWidget, "actionTab");
    tabs->addTab(elementTab, fromCp1252(ws.language.text(Text::PictureElement)));
    tabs->addTab(actionTab, fromCp1252(ws.language.text(Text::Actions)));
    body_->addWidget(tabs);

    // The element's type.
    auto* elementGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::ElementGroup)), elementTab), "elementGroup");
    UseProductColour(*elementGroup);
    auto* type = new QGridLayout(elementGroup);
    fileRadio =
        Named(new QRadioButton(fromCp1252(ws.language.text(Text::PictureFile)), elementGroup), "fileRadio");
    // The field and the preview below both call chooseFile through a lambda holding this. Both are
    // children of the dialog's widgets, so they go when it goes.
    fileEdit = Named(new ChooserEdit(elementGroup, [this] { chooseFile(); }), "fileEdit");
    chooseFileButton = Named(new QPushButton("...", elementGroup), "chooseFileButton");
    previewPanel = Named(new QFrame(elementGroup), "previewPanel");
    previewPanel->setFixedSize(121, 113);
    previewImage =
        Named(new ClickPicture(previewPanel, [this] { chooseFile(); }), "previewImage");
    // Until a picture is shown the preview covers its panel, where a click opens the
    // chooser.
    previewImage->box.geometry = QRect(0, 0, 121, 113);
    previewImage->refresh();
    gradientRadio = Named(new QRadioButton(fromCp1252(ws.language.text(Text::ColourGradient)), elementGroup),
                          "gradientRadio");
    gradientStartColourSwatch = new ColourSwatch(elementGroup, "gradientStartColourSwatch");
    gradientEndColourSwatch = new ColourSwatch(elementGroup, "gradientEndColourSwatch");
    gradientKindCombo = Named(new QComboBox(elementGroup), "gradientKindCombo");
    plainColourRadio = Named(new QRadioButton(fromCp1252(ws.language.text(Text::PlainColour)), elementGroup),
                             "plainColourRadio");
    plainColourSwatch = new ColourSwatch(elementGroup, "plainColourSwatch");
    markerChoice = Named(new QRadioButton(fromCp1252(ws.language.text(Text::RemovePicture)), elementGroup),
                         "markerChoice");
    fileRadio->setChecked(true);
    type->addWidget(fileRadio, 0, 0);
    type->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 0, 1, 1, 3);
    type->addWidget(previewPanel, 0, 4, 4, 1);
    type->addWidget(gradientRadio, 1, 0);
    type->addWidget(gradientStartColourSwatch, 1, 1);
    type->addWidget(gradientEndColourSwatch, 1, 2);
    type->addWidget(gradientKindCombo, 1, 3);
    type->addWidget(plainColourRadio, 2, 0);
    type->addWidget(plainColourSwatch, 2, 1);
    type->addWidget(markerChoice, 3, 0, 1, 4);

    // The appearance.
    auto* looks =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Appearance)), elementTab), "appearanceGroup");
    UseProductColour(*looks);
    auto* look = new QGridLayout(looks);
    appearModeCombo = Named(new QComboBox(looks), "appearModeCombo");
    effectCombo = Named(new QComboBox(looks), "effectCombo");
    effectPathEdit = Named(new QLineEdit(looks), "effectPathEdit");
    effectPathEdit->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    durationEdit = Named(new QLineEdit(looks), "durationEdit");
    waitEdit = Named(new QLineEdit(looks), "waitEdit");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), looks),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::InBackground)), looks), "inBackgroundCheck");
    look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::AppearanceMode)), *appearModeCombo), 0, 0);
    look->addWidget(appearModeCombo, 0, 1, 1, 2);
    look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::TransitionEffect)), *effectCombo), 1, 0);
    look->addWidget(effectCombo, 1, 1, 1, 2);
    look->addWidget(effectPathEdit, 2, 1, 1, 2);
    look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::EffectDuration)), *durationEdit), 3, 0);
    look->addWidget(durationEdit, 3, 1);
    look->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), looks), 3, 2);
    look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::WaitAfterDisplay)), *waitEdit), 4, 0);
    look->addWidget(waitEdit, 4, 1);
    look->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), looks), 4, 2);
    look->addWidget(hideOnChangeCheck, 5, 0, 1, 3);
    look->addWidget(inBackgroundCheck, 6, 0, 1, 3);

    editPictureButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::Draw)), elementTab), "editPictureButton");
    scanButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::Scanner)), elementTab), "scanButton");
    auto* tools = new QHBoxLayout;
    tools->addWidget(editPictureButton);
    tools->addWidget(scanButton);

    auto* first = new QGridLayout(elementTab);
    first->addWidget(elementGroup, 0, 0, 1, 2);
    first->addWidget(looks, 1, 0);
    // The box group, like actionPanel further down, is not created here; adding it to the tab's
    // layout makes it a child of that tab.
    first->addWidget(boxGroup, 1, 1);
    first->addLayout(tools, 2, 0, 1, 2);

    // The actions and the hover picture.
    hoverGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::MouseOver)), actionTab), "hoverGroup");
    UseProductColour(*hoverGroup);
    auto* hover = new QGridLayout(hoverGroup);
    hoverPictureEdit = Named(new QLineEdit(hoverGroup), "hoverPictureEdit");
    // Disabled against typing: the path comes from the record or from the choose and clear
    // buttons, which keep the preview in step with it.
    hoverPictureEdit->setEnabled(false);
    chooseHoverPictureButton =
        Named(new QPushButton("...", hoverGroup), "chooseHoverPictureButton");
    clearHoverPictureButton = Named(new QPushButton("X", hoverGroup), "clearHoverPictureButton");
    hoverPreviewPanel = Named(new QFrame(hoverGroup), "hoverPreviewPanel");
    hoverPreviewPanel->setFixedSize(121, 113);
    hoverPreviewImage = Named(new PictureView(hoverPreviewPanel), "hoverPreviewImage");
    hoverActionCombo = Named(new QComboBox(hoverGroup), "hoverActionCombo");
    hoverActionParamEdit = Named(new QLineEdit("1", hoverGroup), "hoverActionParamEdit");
    hoverActionParam2Edit = Named(new QLineEdit("1", hoverGroup), "hoverActionParam2Edit");
    restoreOnExitCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::RestorePictureOnLeave)), hoverGroup),
              "restoreOnExitCheck");
    hover->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::HoverPicture)), *hoverPictureEdit), 0, 0);
    hover->addWidget(hoverPictureEdit, 0, 1);
    hover->addWidget(chooseHoverPictureButton, 0, 2);
    hover->addWidget(clearHoverPictureButton, 0, 3);
    hover->addWidget(hoverPreviewPanel, 0, 4, 3, 1);
    hover->addWidget(hoverActionCombo, 1, 0, 1, 2);
    hover->addWidget(hoverActionParamEdit, 1, 2);
    hover->addWidget(hoverActionParam2Edit, 1, 3);
    hover->addWidget(restoreOnExitCheck, 2, 0, 1, 4);
    auto* second = new QVBoxLayout(actionTab);
    second->addWidget(actionPanel);
    second->addWidget(hoverGroup);

    // clicked comes from the user and not from setChecked, so code that selects a choice must also
    // call the matching method, as fillControls does.
    connect(fileRadio, &QRadioButton::clicked, this, &PictureDialog::useFile);
    connect(gradientRadio, &QRadioButton::clicked, this, &PictureDialog::useGradient);
    connect(plainColourRadio, &QRadioButton::clicked, this, &PictureDialog::usePlainColour);
    connect(markerChoice, &QRadioButton::clicked, this, &PictureDialog::markerChoiceChanged);
    connect(chooseFileButton, &QPushButton::clicked, this, &PictureDialog::chooseFile);
    // One slot serves the three swatches; the lambda copies the pointer, which tells
    // chooseSwatchColour which colour to change.
    for (ColourSwatch* swatch :
         {plainColourSwatch, gradientStartColourSwatch, gradientEndColourSwatch})
        connect(swatch, &ColourSwatch::clicked, this,
                [this, swatch] { chooseSwatchColour(swatch); });
    // activated is sent for a user's selection alone, so filling this list or selecting an entry
    // in code redraws nothing.
    connect(appearModeCombo, &QComboBox::activated, this, &PictureDialog::appearModeChanged);
    connect(gradientKindCombo, &QComboBox::activated, this, &PictureDialog::useGradient);
    // Unlike activated, this signal also follows changes made in code, so the path field keeps up
    // when proposeNew or the bindings select another effect.
    connect(effectCombo, &QComboBox::currentIndexChanged, this, &PictureDialog::effectChanged);
    connect(hoverActionCombo, &QComboBox::activated, this, &PictureDialog::hoverActionChanged);
    connect(chooseHoverPictureButton, &QPushButton::clicked, this,
            &PictureDialog::chooseHoverPicture);
    connect(clearHoverPictureButton, &QPushButton::clicked, this,
            &PictureDialog::clearHoverPicture);
    connect(editPictureButton, &QPushButton::clicked, this, &PictureDialog::editPicture);
    connect(scanButton, &QPushButton::clicked, this, &PictureDialog::scanPicture);
    // Connected after the pages are in: adding the first one already emits currentChanged, at a
    // time when the swatches do not exist yet.
    connect(tabs, &QTabWidget::currentChanged, this, &PictureDialog::showSwatchColours);
}

// Asks the editor's current row each time and keeps no copy, so the background rules follow that
// row wherever they are tested.
bool PictureDialog::onBackgroundRow() const {
    return kindOfRow(ws_.editor.CurrentRow) == ElementKind::Background;
}

// Lists the controls that map directly to a record field. The content, the colours, the gradient
// kind and the appearance mode are missing here because they depend on the radio choice or the
// preview; fillControls and composeFields handle them.
std::vector<FieldBinding> PictureDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    AddEffectRows(rows, effectCombo, durationEdit, waitEdit, effectPathEdit, inBackgroundCheck,
                  hideOnChangeCheck);
    rows.push_back({hoverPictureEdit, &ElementRecord::HoverPicture, FieldConversion::Path});
    AddHoverActionRows(rows, hoverActionCombo, hoverActionParamEdit, hoverActionParam2Edit,
                       restoreOnExitCheck);
    return rows;
}

void PictureDialog::prepare() {
    // White stands until previewPicture reports another colour; composeFields passes this value on
    // with the appearance mode.
    transparentHex = "#FFFFFF";
    if (onBackgroundRow()) {
        FillEffectCombo(ws_.language, *effectCombo, EffectList::Short);
        // Page 1 is the actions tab, which a background does not offer. enableForChoice leaves it
        // hidden on such a row.
        tabs->setTabVisible(1, false);
    } else {
        FillEffectCombo(ws_.language, *effectCombo, EffectList::Long);
    }
    FillAppearModeCombo(ws_.language, *appearModeCombo);
    FillGradientKindCombo(ws_.language, *gradientKindCombo);
    FillTextCombo(ws_.language, *hoverActionCombo, std::vector<int>{280, 283, 375, 376});
    clearPreview();
    const RowPositions& rows = ws_.editor.Rows;
    const int row = ws_.editor.CurrentRow;
    // The row's last known box is the first proposal. Without a valid row this is a null
    // rectangle, whose width is 0, and that is the value proposeColourBox looks for.
    defaultBox = RowPositions::valid(row) ? QRect(rows.RowLeft[row], rows.RowTop[row],
                                                  rows.RowWidth[row], rows.RowHeight[row])
                                          : QRect();
}

// Writes the four fields and leaves defaultBox alone; a caller proposing a new box has to set
// both.
void PictureDialog::showBox(const QRect& box) {
    leftEdit->setText(QString::number(box.left()));
    topEdit->setText(QString::number(box.top()));
    widthEdit->setText(QString::number(box.width()));
    heightEdit->setText(QString::number(box.height()));
}

// Start values for a new element. Checking the file radio in code does not call useFile, so no
// file chooser opens by itself.
void PictureDialog::proposeNew() {
    showBox(defaultBox);
    waitEdit->setText("0");
    durationEdit->setText("1");
    for (QComboBox* box : {effectCombo, appearModeCombo, gradientKindCombo})
        box->setCurrentIndex(0);
    fileRadio->setChecked(true);
    hoverActionCombo->setCurrentIndex(0);
    restoreOnExitCheck->setChecked(true);
}

// Loads a record: the bound fields first, then the content, which decides the radio choice. In
// each branch the values are put in place before the choice's method runs, because that method
// draws the preview from them.
void PictureDialog::fillControls(const ElementRecord& record) {
    // While this is false, markerChoiceChanged skips its reaction to a user's click, so loading a
    // marker record neither disables controls nor proposes a box.
    ready_ = false;
    FillFromRecord(ws_.language, bindings(), record);
    // The kind is not among the bindings. Resetting it keeps the previous element's kind from
    // lingering; a gradient record selects its own further down.
    gradientKindCombo->setCurrentIndex(0);
    SelectAppearMode(ws_.language, *appearModeCombo, record.AppearMode);
    // The bindings have already put the hover path into the field from which this preview is
    // drawn.
    if (!record.HoverPicture.empty())
        PreviewPictureInPanel(ws_, *hoverPreviewPanel, *hoverPictureEdit, *hoverPreviewImage,
                              nullptr, false);
    hoverActionChanged();

    const ContentChoice choice = ContentChoiceOf(ws_.language, record.Content);
    const PictureFields picture{record};
    if (choice == ContentChoice::PlainColour) {
        // usePlainColour takes its colour from the shared workspace value, so the stored one must
        // be there first.
        ws_.dialogs.Colour1 = picture.colour();
        usePlainColour();
    } else if (choice == ContentChoice::Gradient) {
        ws_.dialogs.Colour2 = picture.colour();
        ws_.dialogs.Colour3 = picture.gradientEnd();
        // Has to precede useGradient, whose preview reads the kind from this list.
        SelectComboText(ws_.language, *gradientKindCombo, picture.gradientKind());
        useGradient();
    } else if (IsBoxMarker(ws_.language, record.Content)) {
        markerChoice->setChecked(true);
        markerChoiceChanged();
        // The stored box is shown and the actions tab hidden here, since markerChoiceChanged
        // leaves both out while ready_ is false.
        showBox(QRect(record.Left, record.Top, record.Width, record.Height));
        tabs->setTabVisible(1, false);
    } else {
        // The path must be in the field before useFile, which opens the chooser when it finds the
        // field empty.
        ShowStoredPath(*fileEdit, record.Content);
        useFile();
    }
}

// Final adjustments once the controls hold their values; on a background row they override what
// prepare and the filling have set.
void PictureDialog::afterFill() {
    // Called directly because the signal stays silent when the selected index did not change.
    effectChanged();
    showSwatchColours();
    if (!onBackgroundRow()) return;
    setWindowTitle(fromCp1252(
        ws_.language.text(editing() ? Text::EditBackgroundTitle : Text::NewBackgroundTitle)));
    inBackgroundCheck->setEnabled(false);
    hideOnChangeCheck->setEnabled(false);
    markerChoice->setText(fromCp1252(ws_.language.text(Text::RemoveBackground)));
    // A background covers the whole page: with a page of 1024 by 768 the box becomes 0, 0, 1024,
    // 768 in place of the row's own. The size fields are then locked, and enableForChoice does not
    // unlock them on this row.
    defaultBox = QRect(0, 0, ws_.project.PageWidth, ws_.project.PageHeight);
    showBox(defaultBox);
    showBoxPlace(false);
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    positionButton->hide();
    // Cleared as well as hidden, because composeFields still writes this field to the record
    // through the bindings.
    hoverPictureEdit->clear();
    hoverGroup->hide();
}

// Brings the controls into the state for a file, gradient or plain colour, which also undoes what
// the marker choice disabled. A file allows appearance and hover picture, a plain colour the
// appearance alone, a gradient neither. The first flag governs the action list too.
void PictureDialog::enableForChoice(QRadioButton* choice, bool appearanceEditable, bool hoverEditable) {
    choice->setChecked(true);
    choice->setFocus();
    leftEdit->setEnabled(true);
    topEdit->setEnabled(true);
    appearModeCombo->setEnabled(appearanceEditable);
    effectCombo->setEnabled(appearanceEditable);
    // Without an effect to choose there is no effect to time.
    durationEdit->setEnabled(appearanceEditable);
    actionCombo->setEnabled(appearanceEditable);
    chooseHoverPictureButton->setEnabled(hoverEditable);
    // On a background row the size stays that of the page and the actions tab stays hidden, so
    // these controls are left as afterFill and prepare set them.
    if (!onBackgroundRow()) {
        widthEdit->setEnabled(true);
        heightEdit->setEnabled(true);
        tabs->setTabVisible(1, true);
        positionButton->show();
    }
}

// Without a path it asks for one. chooseFile calls back here after a choice, by then with a path
// in the field, so the two do not go round in circles. If the user cancels, the file radio stays
// checked with an empty field, which check refuses.
void PictureDialog::useFile() {
    enableForChoice(fileRadio, true, true);
    if (fileEdit->text().isEmpty()) {
        chooseFile();
    } else {
        previewPicture();
    }
}

// The radio must be checked before the preview is drawn, because previewColours looks at it to
// tell a gradient from a plain colour.
void PictureDialog::useGradient() {
    enableForChoice(gradientRadio, false, false);
    proposeColourBox();
    previewColours(ws_.dialogs.Colour2, ws_.dialogs.Colour3);
    showSwatchColours();
}

void PictureDialog::usePlainColour() {
    enableForChoice(plainColourRadio, true, false);
    proposeColourBox();
    previewColours(ws_.dialogs.Colour1, rgb(255, 255, 255));
    showSwatchColours();
}

void PictureDialog::markerChoiceChanged() {
    if (ready_) {
        tabs->setTabVisible(1, false);
        const int row = ws_.editor.CurrentRow;
        // The marker needs an element to hide: a row whose stored width is 0 has none, so no box
        // is proposed and the controls stay enabled. A background row skips this too, its box
        // being the page.
        if (!onBackgroundRow() && RowPositions::valid(row) && ws_.editor.Rows.RowWidth[row] != 0) {
            markerChoice->setFocus();
            for (QWidget* w :
                 {static_cast<QWidget*>(appearModeCombo), static_cast<QWidget*>(effectCombo),
                  static_cast<QWidget*>(actionCombo),
                  static_cast<QWidget*>(chooseHoverPictureButton)})
                w->setEnabled(false);
            // The marker takes the box of the row's element it hides.
            proposeMarkerBox();
        }
    }
    // Done for loading and clicking alike, as a marker has neither a picture to show nor a place
    // to pick.
    clearPreview();
    positionButton->hide();
}

// Lets the user pick a file, previews it, takes a reduced copy if one is made, and then fits the
// proposed box to the picture's size. Cancelling changes nothing after the chooser.
void PictureDialog::chooseFile() {
    const auto chosen = ChoosePictureInto(ws_, *fileEdit, previewImage);
    if (!chosen) return;
    // Comes before the reduction because its preview sets pictureSize, which the next step is
    // given.
    useFile();
    if (const auto copy = ReducePictureCopy(ws_, *chosen, pictureSize)) {
        clearPreview();
        // The copy replaces the chosen file in the field and is previewed again, so pictureSize
        // below is the size of the copy.
        ShowStoredPath(*fileEdit, WithoutDrive(*copy));
        useFile();
    }
    // A background keeps the page's box whatever the picture measures.
    if (onBackgroundRow()) return;
    const QSize natural = pictureSize;
    defaultBox.setSize(natural);
    // If the fields already show the picture's size, the position is kept: a picture of 300 by 200
    // over fields of 300 and 200 does not move. A difference in width or height gives a new box,
    // centred on the page.
    if (widthEdit->text() != QString::number(natural.width()) ||
        heightEdit->text() != QString::number(natural.height())) {
        defaultBox = CentredOnPage(ws_.project, natural);
        showBox(defaultBox);
    }
}

void PictureDialog::chooseSwatchColour(ColourSwatch* swatch) {
    // A reference, so the colour picked is written straight into the workspace value that the
    // previews and composeFields read. The last case is the gradient's end colour.
    std::int32_t& colour = swatch == plainColourSwatch           ? ws_.dialogs.Colour1
                           : swatch == gradientStartColourSwatch ? ws_.dialogs.Colour2
                                                                 : ws_.dialogs.Colour3;
    if (chooseColour(colour)) {
        // Picking a colour also selects the choice it belongs to, even if a file was chosen
        // before.
        if (swatch == plainColourSwatch)
            usePlainColour();
        else
            useGradient();
    }
    showSwatchColours();
}

// Hands over a redraw for the current choice. For a file it calls previewPicture and not useFile,
// which would open the chooser on an empty field. With the marker chosen there is nothing to
// redraw.
void PictureDialog::appearModeChanged() {
    PreviewAppearModeChange(ws_, *appearModeCombo, [this] {
        if (fileRadio->isChecked())
            previewPicture();
        else if (gradientRadio->isChecked())
            useGradient();
        else if (plainColourRadio->isChecked())
            usePlainColour();
    });
}

void PictureDialog::effectChanged() {
    ShowEffectPath(ws_.language, *effectCombo, *effectPathEdit);
}

void PictureDialog::hoverActionChanged() {
    ShowHoverParams(*hoverActionCombo, *hoverActionParamEdit, *hoverActionParam2Edit);
}

// Returns before drawing if no file was chosen, leaving the earlier hover picture in place.
void PictureDialog::chooseHoverPicture() {
    if (!ChoosePictureInto(ws_, *hoverPictureEdit, hoverPreviewImage)) return;
    PreviewPictureInPanel(ws_, *hoverPreviewPanel, *hoverPictureEdit, *hoverPreviewImage, nullptr,
                          false);
}

void PictureDialog::clearHoverPicture() {
    hoverPictureEdit->clear();
    ClearPreview(*hoverPreviewImage);
}

void PictureDialog::editPicture() {
    // The editor is started with the path in the file field, whichever radio is checked.
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*fileEdit));
}

void PictureDialog::scanPicture() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

// A colour has no size of its own, so when no box is known yet it gets the preview's: 2, 2, 116,
// 108. After that the width is 116, and later calls leave the box alone.
void PictureDialog::proposeColourBox() {
    if (defaultBox.width() != 0) return;
    defaultBox = kColourPreviewBox;
    showBox(defaultBox);
}

void PictureDialog::showSwatchColours() {
    plainColourSwatch->showColour(ws_.dialogs.Colour1);
    gradientStartColourSwatch->showColour(ws_.dialogs.Colour2);
    gradientEndColourSwatch->showColour(ws_.dialogs.Colour3);
}

void PictureDialog::clearPreview() {
    ClearPreview(*previewImage);
}

// Draws the file in the selected appearance mode and keeps two results: the transparent colour for
// composeFields and the natural size for chooseFile.
void PictureDialog::previewPicture() {
    const AppearModePreview shown =
        PreviewInAppearMode(ws_, *previewPanel, *fileEdit, *previewImage, *appearModeCombo, false);
    transparentHex = shown.transparentHex;
    pictureSize = shown.natural;
}

void PictureDialog::previewColours(std::int32_t first, std::int32_t second) {
    const bool gradient = gradientRadio->isChecked();
    PictureBox box;
    // Smaller than the panel of 121 by 113: the colour starts 2 pixels in and leaves 121 - 2 - 116
    // = 3 on the right and 113 - 2 - 108 = 3 below.
    box.geometry = kColourPreviewBox;
    RenderElementPicture(ws_, ContentChoiceText(ws_.language, gradient ? ContentChoice::Gradient : ContentChoice::PlainColour), box, "", false,
                         toCp1252(appearModeCombo->currentText()),
                         toCp1252(gradientKindCombo->currentText()), first, second);
    previewImage->box = box;
    previewImage->refresh();
}

// Colours and the marker pass without a test. A file needs a path and a box with both sides
// nonzero; defaultBox has its size from the row, the page or the chosen picture.
std::optional<PictureDialog::Refusal> PictureDialog::check() {
    if (!fileRadio->isChecked()) return std::nullopt;
    if (fileEdit->text().isEmpty()) return Refusal{0, chooseFileButton};
    if (defaultBox.width() == 0 || defaultBox.height() == 0) return Refusal{1, topEdit};
    return std::nullopt;
}

// Writes the controls into the record, then adds what depends on the radio choice.
void PictureDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    // Needs the transparent colour beside the list's text, which is why a plain binding would not
    // do.
    record.AppearMode = AppearModeText(ws_.language, *appearModeCombo, transparentHex);
    const bool gradient = gradientRadio->isChecked();
    const PictureFields picture{record};
    // One field serves two choices: it holds the start colour of a gradient and otherwise the
    // plain colour, matching how fillControls reads it back. The end colour is written for every
    // choice, the kind for a gradient alone.
    picture.colour() = gradient ? ws_.dialogs.Colour2 : ws_.dialogs.Colour1;
    picture.gradientEnd() = ws_.dialogs.Colour3;
    if (gradient) picture.gradientKind() = ComboChoiceText(*gradientKindCombo);
    // Keeps the editor's row positions equal to the record; prepare takes its default box from
    // them, and markerChoiceChanged tests the width.
    ws_.editor.Rows.setBox(ws_.editor.CurrentRow, record.Left, record.Top, record.Width, record.Height);
}

// The content to store for the current choice: a fixed word for a colour or marker, otherwise the
// path. fillControls recognises the same words when the record is loaded again.
std::string PictureDialog::cellText() const {
    if (gradientRadio->isChecked()) return ContentChoiceText(ws_.language, ContentChoice::Gradient);
    if (plainColourRadio->isChecked()) return ContentChoiceText(ws_.language, ContentChoice::PlainColour);
    // The background has a marker word of its own, so the row decides which one is returned.
    if (markerChoice->isChecked()) return ContentChoiceText(ws_.language, onBackgroundRow() ? ContentChoice::BackgroundDisappear : ContentChoice::Disappear);
    return StoredPath(*fileEdit);
}

bool PictureDialog::namesFile() const {
    return fileRadio->isChecked();
}

// Puts the grid cell back in line with the dialog when an existing element was being edited.
void PictureDialog::afterEditorKeptNothing() {
    if (editing()) {
        activate();
        ElementRecord shown;
        shown.Content = cellText();
        // A file's cell shows a label made from its path, while colours and markers show their
        // word unchanged.
        ws_.editor.Grid.setCell(ws_.editor.CurrentColumn, ws_.editor.CurrentRow,
                                namesFile() ? CellLabelOf(shown) : shown.Content);
    }
    showSwatchColours();
}

HelpPages PictureDialog::helpPages() const {
    if (onBackgroundRow()) return {"fondecran.html", "background.html"};
    return {"image.html", "image.html"};
}

} // namespace stelvane
