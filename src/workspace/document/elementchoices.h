// An element's stored choices beside its content, effect and action kind, each decoded
// once into a named value the generator, the renderers and the dialogs switch on. Most are
// stored as the interface text the dialog showed (recognised in every shipped language,
// workspace/document/storedchoice); the animation's motion mode and speed profile are stored as the
// place of the choice in the dialog's list. Each `...Texts()` gives the texts of the
// dialog's list in its order, so that a list and its decoder name the same texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

// How a picture appears (AppearMode): as it is, with one colour made transparent (white,
// black, or the colour of its bottom-left corner), or through a filter. A dialog stores
// the corner's colour itself ("#RRGGBB") in place of its text.
enum class AppearanceMode {
    Unknown, // an empty or unknown text, or a stored colour
    Normal,
    WhiteTransparent,
    BlackTransparent,
    CornerColourTransparent,
    GradualFade,
    Rotate180,
    Mirror,
    XRay,
    Greyscale,
    Blur,
    Emboss,
    Engrave,
    RedGlow,
    BlackGlow,
    WhiteGlow,
    GreyGlow,
    BlueGlow,
    GreenGlow,
    YellowGlow,
    Negative,
};
AppearanceMode AppearanceModeOf(const InterfaceLanguage& language, std::string_view stored);
std::string AppearanceModeText(const InterfaceLanguage& language, AppearanceMode mode);
int AppearanceModeTextNumber(AppearanceMode mode);
// The modes the list offers (Normal to BlueGlow): the last three are read, not offered.
std::vector<int> AppearanceModeTexts();
// The three modes that make one colour of the picture transparent.
bool IsTransparencyMode(AppearanceMode mode);

// The direction of a gradient (FontName of a gradient picture or background).
enum class GradientKind { Unknown, LeftToRight, TopToBottom };
GradientKind GradientKindOf(const InterfaceLanguage& language, std::string_view stored);
std::string GradientKindText(const InterfaceLanguage& language, GradientKind kind);
std::vector<int> GradientKindTexts();

// The path of an animation (FontSize, the place in the list): straight to the arrival,
// through the middle of a page edge, along a free list of points, or after the page's
// character. An index the list does not hold moves in a straight line.
enum class MotionMode { Straight, TopEdge, BottomEdge, RightEdge, LeftEdge, FreePath, Chaser };
MotionMode MotionModeOf(int stored);
int MotionModeIndex(MotionMode mode);
std::vector<int> MotionModeTexts();

// How an animation's speed changes on its path (Colour1, the place in the list); an index
// the list does not hold keeps an even speed.
enum class SpeedProfile { Even, SpeedUp, SlowDown };
SpeedProfile SpeedProfileOf(int stored);
std::vector<int> SpeedProfileTexts();

// A font's style name (the second item of a text's font, or a keyword index's FontStyle),
// and the faces it stands for.
enum class FontStyle {
    Unknown,
    Regular,
    Bold,
    Italic,
    Underline,
    Strikeout,
    BoldItalic,
    BoldUnderline,
    ItalicUnderline,
    BoldStrikeout,
    ItalicStrikeout,
    UnderlineStrikeout,
};
struct FontFaces {
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const FontFaces&) const = default;
};
FontStyle FontStyleOf(const InterfaceLanguage& language, std::string_view stored);
std::string FontStyleText(const InterfaceLanguage& language, FontStyle style);
// The faces of a style (none for Unknown), and the style of exactly these faces (Unknown
// when no style name has them all).
FontFaces FacesOf(FontStyle style);
FontStyle FontStyleWithFaces(FontFaces faces);

// The alignment of a text's lines (the first item of its layout).
enum class TextAlignment { Unknown, Left, Right, Centred, Justified };
TextAlignment TextAlignmentOf(const InterfaceLanguage& language, std::string_view stored);
std::string TextAlignmentText(const InterfaceLanguage& language, TextAlignment alignment);
std::vector<int> TextAlignmentTexts();

// When the column goes on after a sound or a video starts (their FontName): at once, at
// the end of the media, or the media waits for an action that starts it. The sound's and
// the video's lists word them with texts of their own.
enum class MediaStart { Unknown, GoOnAtOnce, WaitForEnd, ByAction };
MediaStart SoundStartOf(const InterfaceLanguage& language, std::string_view stored);
std::string SoundStartText(const InterfaceLanguage& language, MediaStart start);
std::vector<int> SoundStartTexts();
MediaStart VideoStartOf(const InterfaceLanguage& language, std::string_view stored);
std::string VideoStartText(const InterfaceLanguage& language, MediaStart start);
std::vector<int> VideoStartTexts();

// How a video is shown (its AppearMode): embedded in the page or in the media player.
enum class VideoPlayer { Unknown, Embedded, MediaPlayer };
VideoPlayer VideoPlayerOf(const InterfaceLanguage& language, std::string_view stored);
std::string VideoPlayerText(const InterfaceLanguage& language, VideoPlayer player);
std::vector<int> VideoPlayerTexts();

} // namespace stelvane
