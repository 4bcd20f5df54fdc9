// The sound dialog SoundDialog: the element of the sound row (1), a sound or music file
// played from a start to an end position, looped or not, stopping or not when the page or
// the column changes, with the action that runs after its end; or the row's disappear
// marker, which stops the sound started before it. A sound has no box, effect or hover
// behaviour, and the dialog writes the page action file only.
#pragma once

#include "dialogs/common/mediaelementdialog.h"

class QCheckBox;

namespace stelvane {

class SoundDialog : public MediaElementDialog {
    Q_OBJECT
public:
    SoundDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void chooseFile() override;      // the sound chooser
    void useFile() override; // a sound: the chosen one reopened
    void markerChoiceChanged() override; // the disappear marker
    void recordSound();

    QCheckBox *loopCheck, *stopOnChangeCheck;
    QComboBox* waitCombo;
    QPushButton* recordSoundButton;

protected:
    int editingCaption() const override { return 431; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    HelpPages helpPages() const override { return {"son.html", "sound.html"}; }

private:
    std::vector<FieldBinding> bindings();
};

} // namespace stelvane
