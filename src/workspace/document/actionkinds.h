// What a click on an element (or its end) does: its action kind, stored as the interface
// text the dialog showed and decoded once, through the one recognition of stored choices,
// into a named value the rest of the code switches on.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace stelvane {

struct InterfaceLanguage;

enum class ActionKind {
    Unknown, // a stored text that is no action kind of any language
    None,
    Page,
    Column,
    PageAndColumn,
    OpenLink,
    AddressSameWindow,
    AddressNewWindow,
    AddressSmallWindow,
    PrintPage,
    PlayVideo,
    StopVideo,
    StopSound,
    Quit,
    OpenDocument,
    PlaySound,
    SendMail,
    PreviousPage,
    OpenFile,
    NextPage,
    ScrollLongTextUp,
    ScrollLongTextDown,
    AddToFavourites,
    PrintThenPage,
};

// The kind a stored action text names; Unknown for an empty or unknown text.
ActionKind ActionKindOf(const InterfaceLanguage& language, std::string_view stored);
// The text a dialog stores for the kind, in the interface language, and its number.
std::string ActionKindText(const InterfaceLanguage& language, ActionKind kind);
int ActionKindTextNumber(ActionKind kind);
// The kinds the action list offers, in its order.
std::span<const ActionKind> OfferedActionKinds();

} // namespace stelvane
