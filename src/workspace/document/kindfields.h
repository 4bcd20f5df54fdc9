// What the generic fields of an element record hold for each kind. The record keeps one
// fixed layout for every kind (the stored files rely on it), so a kind gives Extra1,
// FontName, Colour1 ... a meaning of its own: the panorama's passes are Extra1, the
// character's arrival point is kept in FontName and FontStyle. Each kind's view names those
// fields; the dialogs, the outputs and the drawings read and write them through the view
// and never by the generic name. This header is the table of those meanings: a field a
// view does not name means what its generic name says (Effect, Duration, Wait, the box,
// the action, the font fields of the text kinds, AutoHide, InBackground ...), or nothing
// for that kind.
//
// The fields that mean nothing for a kind are listed once, in its view's `Unused`, with
// the blank each is stored as. A dialog blanks them before it composes its element
// (BlankUnusedFields), so a field a dialog composes keeps what it wrote; a field a kind
// comes to use leaves the list.
//
// A view is built over a record, const or not: `PanoramaFields{r}.passes()` reads, and
// assigns through a record that is not const. Its constants (`PanoramaFields<>::Passes`)
// are the member pointers the dialogs' binding rows take. A stored choice is given as the
// stored text; it is recognised where it is used (workspace/document/storedchoice).
#pragma once

#include "workspace/document/records.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace stelvane {

// One field of the record, whatever its type.
using RecordField = std::variant<std::string ElementRecord::*, std::int32_t ElementRecord::*,
                                 double ElementRecord::*>;

// A field a kind gives no meaning and what it is stored as: 0 for a number; for a text
// `text`, empty unless the kind stores "non" there.
struct UnusedField {
    RecordField field;
    const char* text = "";
};

// The free path of a path effect, where the picture, the text and the video keep it.
inline constexpr auto kEffectPathField = &ElementRecord::FontStyle;

// The sound and the video: a clip of a media file and when it starts.
template <typename Record = ElementRecord> struct MediaFields {
    // The start option, a stored choice: the sound's at once, after the wait, by an
    // action (380 to 382); the video's (395 to 397).
    static constexpr auto StartOption = &ElementRecord::FontName;
    // The clip played, from and to, in milliseconds of the file.
    static constexpr auto ClipStart = &ElementRecord::Colour1;
    static constexpr auto ClipEnd = &ElementRecord::Colour2;
    // 1.0 when a change of column stops the sound or hides the video.
    static constexpr auto LeavesOnChange = &ElementRecord::Wait;

    Record& record;
    auto& startOption() const { return record.*StartOption; }
    auto& clipStart() const { return record.*ClipStart; }
    auto& clipEnd() const { return record.*ClipEnd; }
    auto& leavesOnChange() const { return record.*LeavesOnChange; }
};
template <typename Record> MediaFields(Record&) -> MediaFields<Record>;

template <typename Record = ElementRecord> struct SoundFields {
    // 1.0 when the sound plays in a loop.
    static constexpr auto Loops = &ElementRecord::Duration;

    // A sound has no box, effect, appearance or hover behaviour; its extra flag is stored
    // empty, where most kinds store "non".
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::Effect}, {&ElementRecord::AppearMode}, {&ElementRecord::Left},
        {&ElementRecord::Top}, {&ElementRecord::Width}, {&ElementRecord::Height},
        {&ElementRecord::AfterClick, kNo}, {&ElementRecord::AutoHide}, {&ElementRecord::ExtraFlag},
        {&ElementRecord::InBackground}, {&ElementRecord::FontStyle}, {&ElementRecord::FontSize},
        {&ElementRecord::Extra1}, {&ElementRecord::Extra2}, {&ElementRecord::Extra3},
        {&ElementRecord::HoverPicture}, {&ElementRecord::HoverAction},
        {&ElementRecord::HoverParam1}, {&ElementRecord::HoverParam2},
        {&ElementRecord::RestoreOnExit},
    };

    Record& record;
    auto& loops() const { return record.*Loops; }
    // The one reading of the field, the dialog's and the page's: only 1.0 loops, so that
    // OK in the dialog never changes how a stored sound plays.
    bool playsInLoop() const { return record.*Loops == 1.0; }
};
template <typename Record> SoundFields(Record&) -> SoundFields<Record>;

template <typename Record = ElementRecord> struct VideoFields {
    // The player, a stored choice (390 ...).
    static constexpr auto Player = &ElementRecord::AppearMode;
    static constexpr auto EffectPath = kEffectPathField;
    // 1 when the video is hidden once it has played.
    static constexpr auto HidesAtEnd = &ElementRecord::FontSize;

    // A video has no hover behaviour and never stays in the background.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::AutoHide}, {&ElementRecord::InBackground}, {&ElementRecord::HoverPicture},
        {&ElementRecord::Extra1}, {&ElementRecord::Extra2}, {&ElementRecord::Extra3},
        {&ElementRecord::HoverAction}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& player() const { return record.*Player; }
    auto& effectPath() const { return record.*EffectPath; }
    auto& hidesAtEnd() const { return record.*HidesAtEnd; }
};
template <typename Record> VideoFields(Record&) -> VideoFields<Record>;

// The background and the pictures, whose content may be a plain colour or a gradient.
template <typename Record = ElementRecord> struct PictureFields {
    // The plain colour, or the gradient's start colour.
    static constexpr auto Colour = &ElementRecord::Colour1;
    static constexpr auto GradientEnd = &ElementRecord::Colour2;
    // The gradient's kind, a stored choice.
    static constexpr auto GradientKind = &ElementRecord::FontName;
    static constexpr auto EffectPath = kEffectPathField;

    // Their font size and the extra numbers mean nothing.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::FontSize}, {&ElementRecord::Extra1}, {&ElementRecord::Extra2},
        {&ElementRecord::Extra3}, {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& colour() const { return record.*Colour; }
    auto& gradientEnd() const { return record.*GradientEnd; }
    auto& gradientKind() const { return record.*GradientKind; }
    auto& effectPath() const { return record.*EffectPath; }
};
template <typename Record> PictureFields(Record&) -> PictureFields<Record>;

// A point of the page, in the page's pixels.
struct ArrivalPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ArrivalPoint&) const = default;
};

// The character and the animations (hasArrivalPoint): they travel from their box to an
// arrival point, kept as the two texts the dialog's fields held.
template <typename Record = ElementRecord> struct ArrivalFields {
    static constexpr auto ArrivalLeft = &ElementRecord::FontName;
    static constexpr auto ArrivalTop = &ElementRecord::FontStyle;

    Record& record;
    auto& arrivalLeft() const { return record.*ArrivalLeft; }
    auto& arrivalTop() const { return record.*ArrivalTop; }
    // The point as the editor places it: each text's leading whole number, 0 for none
    // (the page reads the texts by itself).
    ArrivalPoint arrivalPoint() const {
        return {std::atoi(arrivalLeft().c_str()), std::atoi(arrivalTop().c_str())};
    }
    void setArrivalPoint(ArrivalPoint at) const {
        arrivalLeft() = std::to_string(at.x);
        arrivalTop() = std::to_string(at.y);
    }
};
template <typename Record> ArrivalFields(Record&) -> ArrivalFields<Record>;

template <typename Record = ElementRecord> struct CharacterFields {
    // The speed of its moves, typed as a whole number.
    static constexpr auto Speed = &ElementRecord::Duration;
    // 1 when the arrow keys move it; 1 when the mouse drags it.
    static constexpr auto ArrowKeys = &ElementRecord::Extra1;
    static constexpr auto MouseDrag = &ElementRecord::HoverAction;

    // A character has no appearance mode, wait, colours or hover parameters.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::AppearMode}, {&ElementRecord::HoverPicture}, {&ElementRecord::Wait},
        {&ElementRecord::Colour1}, {&ElementRecord::Colour2}, {&ElementRecord::FontSize},
        {&ElementRecord::Extra2}, {&ElementRecord::Extra3}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& speed() const { return record.*Speed; }
    auto& arrowKeys() const { return record.*ArrowKeys; }
    auto& mouseDrag() const { return record.*MouseDrag; }
};
template <typename Record> CharacterFields(Record&) -> CharacterFields<Record>;

// The panorama: its picture scrolls through its box.
template <typename Record = ElementRecord> struct PanoramaFields {
    // The direction, a stored effect: one of the four single wipes.
    static constexpr auto Direction = &ElementRecord::Effect;
    // Milliseconds between two moves, and the pixels of each move.
    static constexpr auto ScrollDelay = &ElementRecord::Colour1;
    static constexpr auto ScrollStep = &ElementRecord::Colour2;
    // How many times the picture passes, 0 for ever.
    static constexpr auto Passes = &ElementRecord::Extra1;
    // "oui" when each pass goes all the way round, else the picture goes back and forth.
    static constexpr auto FullTour = &ElementRecord::FontName;
    // The picture's natural size as texts, empty for the marker.
    static constexpr auto NaturalWidth = &ElementRecord::FontStyle;
    static constexpr auto NaturalHeight = &ElementRecord::ActionParam2;

    // A panorama runs no action and has no duration, wait or hover behaviour.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::ActionParam1}, {&ElementRecord::HoverPicture},
        {&ElementRecord::AfterClick, kNo}, {&ElementRecord::Duration}, {&ElementRecord::Wait},
        {&ElementRecord::FontSize}, {&ElementRecord::Extra2}, {&ElementRecord::Extra3},
        {&ElementRecord::HoverAction}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& direction() const { return record.*Direction; }
    auto& scrollDelay() const { return record.*ScrollDelay; }
    auto& scrollStep() const { return record.*ScrollStep; }
    auto& passes() const { return record.*Passes; }
    auto& fullTour() const { return record.*FullTour; }
    auto& naturalWidth() const { return record.*NaturalWidth; }
    auto& naturalHeight() const { return record.*NaturalHeight; }
};
template <typename Record> PanoramaFields(Record&) -> PanoramaFields<Record>;

template <typename Record = ElementRecord> struct AnimationFields {
    // The motion, the position of its mode in the motion list (MotionMode, workspace/document/elementchoices).
    static constexpr auto Motion = &ElementRecord::FontSize;
    // The pace, the position of its profile in its list (SpeedProfile, workspace/document/elementchoices).
    static constexpr auto Pace = &ElementRecord::Colour1;
    // How many times the motion repeats.
    static constexpr auto Repeats = &ElementRecord::Colour2;
    // The points of the free motion, as typed.
    static constexpr auto FreePath = &ElementRecord::HoverPicture;

    // An animation has no wait or hover behaviour; its extra flag is stored empty.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::ExtraFlag}, {&ElementRecord::Wait}, {&ElementRecord::Extra1},
        {&ElementRecord::Extra2}, {&ElementRecord::Extra3}, {&ElementRecord::HoverAction},
        {&ElementRecord::HoverParam1}, {&ElementRecord::HoverParam2},
        {&ElementRecord::RestoreOnExit},
    };

    Record& record;
    auto& motion() const { return record.*Motion; }
    auto& pace() const { return record.*Pace; }
    auto& repeats() const { return record.*Repeats; }
    auto& freePath() const { return record.*FreePath; }
};
template <typename Record> AnimationFields(Record&) -> AnimationFields<Record>;

template <typename Record = ElementRecord> struct TextFields {
    // The font as one comma text: name, style, size.
    static constexpr auto Font = &ElementRecord::FontName;
    // The layout as one comma text: alignment (a stored choice), line spacing, the
    // shadow's horizontal and vertical offsets.
    static constexpr auto Layout = &ElementRecord::AppearMode;
    static constexpr auto TextColour = &ElementRecord::Colour1;
    static constexpr auto ShadowColour = &ElementRecord::Colour2;
    // The colour under the mouse as a colour text, empty for none.
    static constexpr auto HoverColour = &ElementRecord::HoverPicture;
    static constexpr auto EffectPath = kEffectPathField;

    // The font is kept whole in Font: the font size and the extra numbers mean nothing.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::FontSize}, {&ElementRecord::Extra1}, {&ElementRecord::Extra2},
        {&ElementRecord::Extra3}, {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& font() const { return record.*Font; }
    auto& layout() const { return record.*Layout; }
    auto& textColour() const { return record.*TextColour; }
    auto& shadowColour() const { return record.*ShadowColour; }
    auto& hoverColour() const { return record.*HoverColour; }
    auto& effectPath() const { return record.*EffectPath; }
};
template <typename Record> TextFields(Record&) -> TextFields<Record>;

// The click zones: a box that runs its action when clicked, or its hover action. Its
// colours are the dialogs' working colours as they stood, kept out of the page.
template <typename Record = ElementRecord> struct ClickZoneFields {
    // A zone shows nothing: it has no effect, appearance, font or timing.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::Effect}, {&ElementRecord::AppearMode}, {&ElementRecord::FontName},
        {&ElementRecord::FontStyle}, {&ElementRecord::HoverPicture}, {&ElementRecord::Duration},
        {&ElementRecord::Wait}, {&ElementRecord::FontSize}, {&ElementRecord::Extra1},
        {&ElementRecord::Extra2}, {&ElementRecord::Extra3}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
};
template <typename Record> ClickZoneFields(Record&) -> ClickZoneFields<Record>;

template <typename Record = ElementRecord> struct KeywordIndexFields {
    static constexpr auto TextColour = &ElementRecord::Colour1;
    static constexpr auto BackgroundColour = &ElementRecord::Colour2;

    // A keyword index runs no action and has no effect, appearance or hover behaviour.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::AfterClick, kNo}, {&ElementRecord::Effect}, {&ElementRecord::AppearMode},
        {&ElementRecord::ActionKind}, {&ElementRecord::ActionParam1},
        {&ElementRecord::ActionParam2}, {&ElementRecord::HoverPicture}, {&ElementRecord::Duration},
        {&ElementRecord::Wait}, {&ElementRecord::Extra1}, {&ElementRecord::Extra2},
        {&ElementRecord::Extra3}, {&ElementRecord::HoverAction}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& textColour() const { return record.*TextColour; }
    auto& backgroundColour() const { return record.*BackgroundColour; }
};
template <typename Record> KeywordIndexFields(Record&) -> KeywordIndexFields<Record>;

template <typename Record = ElementRecord> struct LongTextFields {
    // The alignment, a stored choice.
    static constexpr auto Alignment = &ElementRecord::AppearMode;
    static constexpr auto TextColour = &ElementRecord::Colour1;
    static constexpr auto BackgroundColour = &ElementRecord::Colour2;
    // 1 when the file is HTML code put in the page as it is.
    static constexpr auto IsHtml = &ElementRecord::Extra1;
    // 1 when the box has its scroll arrows.
    static constexpr auto ScrollArrows = &ElementRecord::HoverAction;
    // The free path of its path effect (the other kinds keep theirs in kEffectPathField).
    static constexpr auto EffectPath = &ElementRecord::HoverPicture;

    // A long text runs no action and has no wait or hover parameters.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::AfterClick, kNo}, {&ElementRecord::ActionKind},
        {&ElementRecord::ActionParam1}, {&ElementRecord::ActionParam2}, {&ElementRecord::Wait},
        {&ElementRecord::Extra2}, {&ElementRecord::Extra3}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& alignment() const { return record.*Alignment; }
    auto& textColour() const { return record.*TextColour; }
    auto& backgroundColour() const { return record.*BackgroundColour; }
    auto& isHtml() const { return record.*IsHtml; }
    auto& scrollArrows() const { return record.*ScrollArrows; }
    auto& effectPath() const { return record.*EffectPath; }
};
template <typename Record> LongTextFields(Record&) -> LongTextFields<Record>;

template <typename Record = ElementRecord> struct VariablesFields {
    // The variables program (workspace/document/variablesprogram).
    static constexpr auto Program = &ElementRecord::HoverPicture;
    static constexpr auto TextColour = &ElementRecord::Colour1;

    // The variables are never in the background and have no appearance, timing or hover behaviour.
    static constexpr UnusedField Unused[] = {
        {&ElementRecord::AfterClick, kNo}, {&ElementRecord::InBackground, kNo},
        {&ElementRecord::AppearMode}, {&ElementRecord::Duration}, {&ElementRecord::Wait},
        {&ElementRecord::Colour2}, {&ElementRecord::Extra1}, {&ElementRecord::Extra2},
        {&ElementRecord::Extra3}, {&ElementRecord::HoverAction}, {&ElementRecord::HoverParam1},
        {&ElementRecord::HoverParam2}, {&ElementRecord::RestoreOnExit},
        {&ElementRecord::ExtraFlag, kNo},
    };

    Record& record;
    auto& program() const { return record.*Program; }
    auto& textColour() const { return record.*TextColour; }
};
template <typename Record> VariablesFields(Record&) -> VariablesFields<Record>;

// The fields `kind` gives no meaning: its view's Unused.
constexpr std::span<const UnusedField> UnusedFieldsOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Sound: return SoundFields<>::Unused;
    case ElementKind::Video: return VideoFields<>::Unused;
    case ElementKind::Background:
    case ElementKind::Picture: return PictureFields<>::Unused;
    case ElementKind::Character: return CharacterFields<>::Unused;
    case ElementKind::Panorama: return PanoramaFields<>::Unused;
    case ElementKind::Animation: return AnimationFields<>::Unused;
    case ElementKind::Text: return TextFields<>::Unused;
    case ElementKind::ClickZone: return ClickZoneFields<>::Unused;
    case ElementKind::KeywordIndex: return KeywordIndexFields<>::Unused;
    case ElementKind::LongText: return LongTextFields<>::Unused;
    case ElementKind::Variables: return VariablesFields<>::Unused;
    }
    return {};
}

// The unused field := what it is stored as.
inline void BlankField(ElementRecord& record, const UnusedField& unused) {
    std::visit(
        [&](auto field) {
            using Value = std::remove_cvref_t<decltype(record.*field)>;
            if constexpr (std::is_same_v<Value, std::string>) record.*field = unused.text;
            else record.*field = Value{};
        },
        unused.field);
}

// Every field the record's kind gives no meaning := what it is stored as. Called before an
// element is composed, never after, so that it cannot undo a field composed on top of it.
inline void BlankUnusedFields(ElementRecord& record) {
    for (const UnusedField& unused : UnusedFieldsOf(record.kind())) BlankField(record, unused);
}

} // namespace stelvane
