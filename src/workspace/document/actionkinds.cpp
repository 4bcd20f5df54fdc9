/*
 * Translates between stored action texts and ActionKind values through one table that pairs each
 * kind with the number of its interface text. Reading searches the table for a text, writing
 * searches it for a kind, so both directions agree. A separate list decides what the action list
 * offers and in which order, without affecting what can be read.
 */
#include "workspace/document/actionkinds.h"

#include "workspace/document/storedchoice.h"
#include "workspace/services/interfacelanguage.h"


namespace stelvane {
namespace {

// In the order stored texts are recognised in: the first equal text decides.
constexpr NamedChoice<ActionKind> kActionKinds[] = {
    {ActionKind::None, 280},
    {ActionKind::Page, 281},
    {ActionKind::Column, 282},
    {ActionKind::PageAndColumn, 283},
    {ActionKind::OpenLink, 284},
    {ActionKind::AddressSameWindow, 285},
    {ActionKind::AddressSmallWindow, 897},
    {ActionKind::AddressNewWindow, 286},
    {ActionKind::PrintPage, 287},
    {ActionKind::PlayVideo, 288},
    {ActionKind::StopVideo, 289},
    {ActionKind::StopSound, 290},
    {ActionKind::Quit, 291},
    {ActionKind::OpenDocument, 292},
    {ActionKind::PlaySound, 293},
    {ActionKind::SendMail, 294},
    {ActionKind::PreviousPage, 295},
    {ActionKind::OpenFile, 299},
    {ActionKind::NextPage, 374},
    {ActionKind::ScrollLongTextUp, 375},
    {ActionKind::ScrollLongTextDown, 376},
    {ActionKind::AddToFavourites, 377},
    {ActionKind::PrintThenPage, 379},
};

// The two ScrollLongText kinds are left out: a stored one is still recognised through
// kActionKinds, but the list does not offer it. A new kind that users may pick goes into both
// arrays.
constexpr ActionKind kOffered[] = {
    ActionKind::None,          ActionKind::Page,           ActionKind::Column,        ActionKind::PageAndColumn,
    ActionKind::OpenLink,      ActionKind::OpenDocument,   ActionKind::OpenFile,      ActionKind::AddressNewWindow,
    ActionKind::AddressSameWindow, ActionKind::AddressSmallWindow, ActionKind::PrintPage, ActionKind::PrintThenPage,
    ActionKind::Quit,          ActionKind::SendMail,       ActionKind::PreviousPage,  ActionKind::NextPage,
    ActionKind::PlayVideo,     ActionKind::StopVideo,      ActionKind::PlaySound,     ActionKind::StopSound,
    ActionKind::AddToFavourites,
};

} // namespace

// Unknown has no row of its own; it is the fallback handed to the search.
ActionKind ActionKindOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kActionKinds, ActionKind::Unknown);
}

int ActionKindTextNumber(ActionKind kind) { return ChoiceTextNumber(kActionKinds, kind); }

// Works in two steps: Page gives number 281, and the language then supplies its text for 281.
std::string ActionKindText(const InterfaceLanguage& language, ActionKind kind) { return ChoiceText(language, ActionKindTextNumber(kind)); }

// The span views a constant array, so callers may keep it.
std::span<const ActionKind> OfferedActionKinds() { return kOffered; }

} // namespace stelvane
