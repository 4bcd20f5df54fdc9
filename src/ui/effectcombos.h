// The choice boxes of transition effects and other interface-text lists. Each item shows
// its interface text and carries its text number (Qt::UserRole) for code that needs the
// number, not the text.
#pragma once

#include "workspace/document/actionkinds.h"
#include "workspace/document/effecttable.h"

#include <span>

class QComboBox;

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// Clears the box and fills it with the texts of the effects of `list`, in its order.
void FillEffectCombo(const InterfaceLanguage& language, QComboBox& box, EffectList list);

// Clears the box and fills it with the interface texts `numbers`, each carrying its number.
void FillTextCombo(const InterfaceLanguage& language, QComboBox& box, std::span<const int> numbers);
// The action kinds' texts, in the order given.
void FillActionKindCombo(const InterfaceLanguage& language, QComboBox& box, std::span<const ActionKind> kinds);

} // namespace stelvane
