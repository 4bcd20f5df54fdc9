/*
 * Fills choice boxes with interface texts; effects and action kinds are first turned into text
 * numbers, and FillTextCombo then adds the items, so text and number are paired in one place.
 */
#include "ui/effectcombos.h"

#include "platform/codepage.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <vector>

namespace stelvane {

void FillTextCombo(const InterfaceLanguage& language, QComboBox& box, std::span<const int> numbers) {
    // Clearing loses the current choice; a caller that wants it kept must read it first.
    box.clear();
    for (int n : numbers)
        box.addItem(fromCp1252(language.text(Text(n))), n);
}

void FillActionKindCombo(const InterfaceLanguage& language, QComboBox& box, std::span<const ActionKind> kinds) {
    std::vector<int> numbers;
    for (ActionKind kind : kinds) numbers.push_back(ActionKindTextNumber(kind));
    FillTextCombo(language, box, numbers);
}

void FillEffectCombo(const InterfaceLanguage& language, QComboBox& box, EffectList list) {
    std::vector<int> numbers;
    for (Effect effect : EffectsOf(list)) numbers.push_back(EffectTextNumber(effect));
    FillTextCombo(language, box, numbers);
}

} // namespace stelvane
