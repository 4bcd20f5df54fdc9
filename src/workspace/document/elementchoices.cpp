/*
 * Pairs the named values with the numbers of their interface texts in tables, and builds the
 * conversions in both directions on them. Choices stored as text go through StoredChoiceOf with a
 * value to fall back on, while motion modes and speed profiles are stored as places and go through
 * ChoiceAtIndex. Decoder, text and dialog list share a table, so changing a row affects them
 * together. The font style table also carries the faces of each style, which two plain searches
 * here translate both ways.
 */
#include "workspace/document/elementchoices.h"
#include "workspace/services/interfacelanguage.h"

#include "workspace/document/storedchoice.h"

namespace stelvane {
namespace {

using Mode = AppearanceMode;
// Rows marked kNotOffered must stay: without its row, a stored text naming one of these modes
// would decode as Unknown, although the dialog's list leaves it out.
constexpr NamedChoice<AppearanceMode> kAppearanceModes[] = {
    {Mode::Normal, 200},
    {Mode::WhiteTransparent, 201},
    {Mode::BlackTransparent, 202},
    {Mode::CornerColourTransparent, 203},
    {Mode::GradualFade, 204},
    {Mode::Rotate180, 205},
    {Mode::Mirror, 206},
    {Mode::XRay, 207},
    {Mode::Greyscale, 208},
    {Mode::Blur, 209},
    {Mode::Emboss, 210},
    {Mode::Engrave, 211},
    {Mode::RedGlow, 212},
    {Mode::BlackGlow, 213},
    {Mode::WhiteGlow, 214},
    {Mode::GreyGlow, 215},
    {Mode::BlueGlow, 216},
    {Mode::GreenGlow, 217, kNotOffered},
    {Mode::YellowGlow, 218, kNotOffered},
    {Mode::Negative, 219, kNotOffered},
};

constexpr NamedChoice<GradientKind> kGradientKinds[] = {
    {GradientKind::LeftToRight, 180},
    {GradientKind::TopToBottom, 181},
};

// The order of the rows is part of the stored format, since an animation keeps the place of its
// mode. A row inserted before others would give saved animations another path, so new modes belong
// at the end. The text numbers play no part in this: Chaser has 839 and is simply the row after
// FreePath.
constexpr NamedChoice<MotionMode> kMotionModes[] = {
    {MotionMode::Straight, 187}, {MotionMode::TopEdge, 188},  {MotionMode::BottomEdge, 189},
    {MotionMode::RightEdge, 190}, {MotionMode::LeftEdge, 191}, {MotionMode::FreePath, 192},
    {MotionMode::Chaser, 839},
};

// Stored by place as well, so these rows must keep their order too.
constexpr NamedChoice<SpeedProfile> kSpeedProfiles[] = {
    {SpeedProfile::Even, 196},
    {SpeedProfile::SpeedUp, 197},
    {SpeedProfile::SlowDown, 198},
};

// Each style name with the faces it stands for.
struct NamedFontStyle : NamedChoice<FontStyle> {
    // Added to the base's value and text number, so the same rows also serve the shared lookups
    // that know nothing of faces.
    FontFaces faces;
};
// The flags stand in the order of FontFaces: bold, italic, underline, strikeout, so {true, false,
// true, false} is bold and underlined. The rows cover no face, the four single faces and the six
// pairs, 11 of the 16 combinations. Each combination occurs once, so a search by faces has one
// possible answer.
constexpr NamedFontStyle kFontStyles[] = {
    {{FontStyle::Regular, 130}, {false, false, false, false}},
    {{FontStyle::Bold, 131}, {true, false, false, false}},
    {{FontStyle::Italic, 132}, {false, true, false, false}},
    {{FontStyle::Underline, 133}, {false, false, true, false}},
    {{FontStyle::Strikeout, 134}, {false, false, false, true}},
    {{FontStyle::BoldItalic, 135}, {true, true, false, false}},
    {{FontStyle::BoldUnderline, 136}, {true, false, true, false}},
    {{FontStyle::ItalicUnderline, 137}, {false, true, true, false}},
    {{FontStyle::BoldStrikeout, 138}, {true, false, false, true}},
    {{FontStyle::ItalicStrikeout, 139}, {false, true, false, true}},
    {{FontStyle::UnderlineStrikeout, 140}, {false, false, true, true}},
};

// In the list's order: justified comes last.
constexpr NamedChoice<TextAlignment> kTextAlignments[] = {
    {TextAlignment::Left, 145},
    {TextAlignment::Right, 146},
    {TextAlignment::Centred, 147},
    {TextAlignment::Justified, 144},
};

constexpr NamedChoice<MediaStart> kSoundStarts[] = {
    {MediaStart::GoOnAtOnce, 380},
    {MediaStart::WaitForEnd, 381},
    {MediaStart::ByAction, 382},
};

// Differs from the sound's table in order as well as in texts: waiting for the end comes first
// here. Going on at once is text 396 for a video and 380 for a sound.
constexpr NamedChoice<MediaStart> kVideoStarts[] = {
    {MediaStart::WaitForEnd, 395},
    {MediaStart::GoOnAtOnce, 396},
    {MediaStart::ByAction, 397},
};

constexpr NamedChoice<VideoPlayer> kVideoPlayers[] = {
    {VideoPlayer::Embedded, 390},
    {VideoPlayer::MediaPlayer, 392},
};

} // namespace

AppearanceMode AppearanceModeOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kAppearanceModes, AppearanceMode::Unknown);
}
std::string AppearanceModeText(const InterfaceLanguage& language, AppearanceMode mode) {
    return ChoiceText(language, AppearanceModeTextNumber(mode));
}
int AppearanceModeTextNumber(AppearanceMode mode) { return ChoiceTextNumber(kAppearanceModes, mode); }
std::vector<int> AppearanceModeTexts() { return OfferedChoiceTexts(kAppearanceModes); }
// Judges the decoded mode alone. A picture whose corner colour is stored as "#RRGGBB" decodes as
// Unknown and gives false, so a caller that cares about that case must look at the stored text.
bool IsTransparencyMode(AppearanceMode mode) {
    return mode == Mode::WhiteTransparent || mode == Mode::BlackTransparent || mode == Mode::CornerColourTransparent;
}

GradientKind GradientKindOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kGradientKinds, GradientKind::Unknown);
}
std::string GradientKindText(const InterfaceLanguage& language, GradientKind kind) {
    return ChoiceText(language, ChoiceTextNumber(kGradientKinds, kind));
}
std::vector<int> GradientKindTexts() { return OfferedChoiceTexts(kGradientKinds); }

// MotionMode has no Unknown, so a damaged place cannot be told from a real Straight after
// decoding.
MotionMode MotionModeOf(int stored) { return ChoiceAtIndex(kMotionModes, stored, MotionMode::Straight); }
int MotionModeIndex(MotionMode mode) { return ChoiceIndex(kMotionModes, mode); }
std::vector<int> MotionModeTexts() { return OfferedChoiceTexts(kMotionModes); }

SpeedProfile SpeedProfileOf(int stored) { return ChoiceAtIndex(kSpeedProfiles, stored, SpeedProfile::Even); }
std::vector<int> SpeedProfileTexts() { return OfferedChoiceTexts(kSpeedProfiles); }

FontStyle FontStyleOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kFontStyles, FontStyle::Unknown);
}
std::string FontStyleText(const InterfaceLanguage& language, FontStyle style) {
    return ChoiceText(language, ChoiceTextNumber(kFontStyles, style));
}
FontFaces FacesOf(FontStyle style) {
    for (const NamedFontStyle& s : kFontStyles)
        if (s.value == style) return s.faces;
    // Reached for Unknown, which has no row. The result equals the faces of Regular, so turning it
    // back with FontStyleWithFaces gives Regular, not Unknown.
    return {};
}
// Needs all four flags to match. Bold with underline finds BoldUnderline, but bold, italic and
// underline together match no row and give Unknown, not the nearest pair.
FontStyle FontStyleWithFaces(FontFaces faces) {
    for (const NamedFontStyle& s : kFontStyles)
        if (s.faces == faces) return s.value;
    return FontStyle::Unknown;
}

// Alignments are stored as text, so the order of their table shapes the dialog's list and not the
// meaning of stored files.
TextAlignment TextAlignmentOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kTextAlignments, TextAlignment::Unknown);
}
std::string TextAlignmentText(const InterfaceLanguage& language, TextAlignment alignment) {
    return ChoiceText(language, ChoiceTextNumber(kTextAlignments, alignment));
}
std::vector<int> TextAlignmentTexts() { return OfferedChoiceTexts(kTextAlignments); }

MediaStart SoundStartOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kSoundStarts, MediaStart::Unknown);
}
// The caller must choose between this and VideoStartText by the element's kind, as the value does
// not tell: WaitForEnd is text 381 here and 395 there.
std::string SoundStartText(const InterfaceLanguage& language, MediaStart start) {
    return ChoiceText(language, ChoiceTextNumber(kSoundStarts, start));
}
std::vector<int> SoundStartTexts() { return OfferedChoiceTexts(kSoundStarts); }

MediaStart VideoStartOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kVideoStarts, MediaStart::Unknown);
}
std::string VideoStartText(const InterfaceLanguage& language, MediaStart start) {
    return ChoiceText(language, ChoiceTextNumber(kVideoStarts, start));
}
std::vector<int> VideoStartTexts() { return OfferedChoiceTexts(kVideoStarts); }

VideoPlayer VideoPlayerOf(const InterfaceLanguage& language, std::string_view stored) {
    return StoredChoiceOf(language, stored, kVideoPlayers, VideoPlayer::Unknown);
}
std::string VideoPlayerText(const InterfaceLanguage& language, VideoPlayer player) {
    return ChoiceText(language, ChoiceTextNumber(kVideoPlayers, player));
}
std::vector<int> VideoPlayerTexts() { return OfferedChoiceTexts(kVideoPlayers); }

} // namespace stelvane
