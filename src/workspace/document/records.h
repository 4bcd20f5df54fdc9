// The three record types of a project, at their exact byte layouts: an element of a
// page (one grid cell), a page of the page table, an entry of the keyword list.
// Integers are 32-bit little-endian, reals IEEE doubles, texts a length byte followed by
// at most `capacity` Windows-1252 characters. Texts longer than their capacity keep their
// first characters; a length byte above the capacity (a damaged file) is clamped.
//
// This folder, workspace/document, is the document model: the records, what their fields
// mean for each kind, and the stored choices and values decoded from them. It may include
// the services (the interface language, its texts) and nothing of storage or editing: it
// reads and writes no project file and moves no cursor. One include still crosses that
// line: elementdescriptions names an action's target page from storage/pagetable.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace stelvane {

// Grid geometry: row 0 holds the step numbers, column 0 the row names.
constexpr int kGridRows = 63;
constexpr int kGridColumns = 51;
constexpr int kLastRow = 62;
constexpr int kLastColumn = 50;
// A row that holds elements: 1 to 62.
constexpr bool isElementRow(int row) { return row >= 1 && row <= kLastRow; }
// A cell that holds an element: columns 1 to 50, rows 1 to 62. Records from a damaged
// file can name any other.
constexpr bool isGridCell(int column, int row) { return column >= 1 && column <= kLastColumn && isElementRow(row); }

// Element kinds by grid row: the one mapping from a row of the grid to what its elements
// are. Every decision by kind goes through kindOfRow and a switch on the kind; the rows
// themselves are named only here.
enum class ElementKind { Sound, Video, Background, Picture, Character, Panorama, Animation, Text, ClickZone, KeywordIndex, LongText, Variables };

// The rows that hold one element each, named for it.
constexpr int kSoundRow = 1;
constexpr int kVideoRow = 2;
constexpr int kBackgroundRow = 3;
constexpr int kCharacterRow = 24;
constexpr int kPanoramaRow = 25;
constexpr int kKeywordIndexRow = 60;
constexpr int kLongTextRow = 61;
constexpr int kVariablesRow = 62;

// The first and last rows of a kind.
struct KindRows {
    int first;
    int last;
};
constexpr KindRows rowsOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Sound: return {kSoundRow, kSoundRow};
    case ElementKind::Video: return {kVideoRow, kVideoRow};
    case ElementKind::Background: return {kBackgroundRow, kBackgroundRow};
    case ElementKind::Picture: return {4, 23};
    case ElementKind::Character: return {kCharacterRow, kCharacterRow};
    case ElementKind::Panorama: return {kPanoramaRow, kPanoramaRow};
    case ElementKind::Animation: return {26, 29};
    case ElementKind::Text: return {30, 49};
    case ElementKind::ClickZone: return {50, 59};
    case ElementKind::KeywordIndex: return {kKeywordIndexRow, kKeywordIndexRow};
    case ElementKind::LongText: return {kLongTextRow, kLongTextRow};
    case ElementKind::Variables: return {kVariablesRow, kVariablesRow};
    }
    return {0, -1};
}

// Any row outside 1..62 is handled as an animation.
constexpr ElementKind kindOfRow(int row) {
    for (int k = 0; k <= int(ElementKind::Variables); ++k) {
        const KindRows rows = rowsOf(ElementKind(k));
        if (row >= rows.first && row <= rows.last) return ElementKind(k);
    }
    return ElementKind::Animation;
}

// The place of a row among the rows of its kind, from 1 (row 50 is the first click zone).
constexpr int placeInKind(int row) { return row - rowsOf(kindOfRow(row)).first + 1; }

// The kinds whose element shows a picture file: the background, the pictures, the
// character, the panorama and the animations.
constexpr bool showsPictureFile(ElementKind kind) {
    switch (kind) {
    case ElementKind::Background:
    case ElementKind::Picture:
    case ElementKind::Character:
    case ElementKind::Panorama:
    case ElementKind::Animation: return true;
    default: return false;
    }
}

// The kinds whose content is a media file: the sound, the video and the pictures.
constexpr bool isMediaKind(ElementKind kind) {
    return showsPictureFile(kind) || kind == ElementKind::Sound || kind == ElementKind::Video;
}

// The kinds whose content names a file of the project: the media and the long text.
constexpr bool namesFile(ElementKind kind) { return isMediaKind(kind) || kind == ElementKind::LongText; }

// The kinds whose element travels from its box to an arrival point (workspace/document/kindfields
// ArrivalFields): the character and the animations.
constexpr bool hasArrivalPoint(ElementKind kind) {
    return kind == ElementKind::Character || kind == ElementKind::Animation;
}

// Colours are the window system's colour reference: red + 256 * green + 65536 * blue.
constexpr std::int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int redOf(std::int32_t c) { return c & 0xFF; }
constexpr int greenOf(std::int32_t c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(std::int32_t c) { return (c >> 16) & 0xFF; }
// The toolkit's colour value for "no colour".
constexpr std::int32_t kNoColour = 0x1FFFFFFF;

struct ElementRecord {
    static constexpr std::size_t Size = 1352;
    using Bytes = std::array<std::uint8_t, Size>;

    std::int32_t Row = 0;
    std::int32_t Column = 0;
    std::string Effect;       // 100
    std::string Content;      // 249
    std::string AppearMode;   // 30
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::string ActionKind;   // 100
    std::string ActionParam1; // 100
    std::string ActionParam2; // 100
    double Duration = 0.0;
    double Wait = 0.0;
    std::int32_t Colour1 = 0;
    std::string AfterClick;   // 4, "oui" / "non"
    std::string AutoHide;     // 4
    std::string ExtraFlag;    // 4
    std::string InBackground; // 4
    std::int32_t Colour2 = 0;
    std::string FontName;     // 150
    std::string FontStyle;    // 160
    std::int32_t FontSize = 0;
    std::int32_t Extra1 = 0, Extra2 = 0, Extra3 = 0;
    std::string HoverPicture; // 249
    std::int32_t HoverAction = 0, HoverParam1 = 0, HoverParam2 = 0;
    std::int32_t RestoreOnExit = 0;

    // Live unless deleted: a deleted element has row 0 or an empty content.
    bool isLive() const { return Row != 0 && !Content.empty(); }
    ElementKind kind() const { return kindOfRow(Row); }

    Bytes encode() const;
    static ElementRecord decode(std::span<const std::uint8_t, Size> bytes);
    static Bytes blank() { return Bytes{}; }
    bool operator==(const ElementRecord&) const = default;
};

struct PageRecord {
    static constexpr std::size_t Size = 1028;
    using Bytes = std::array<std::uint8_t, Size>;

    std::int32_t PageNumber = 0;
    std::string Title;        // 200; exactly one blank marks a deleted page
    std::string Description;  // 249
    std::string Keywords;     // 249
    std::int32_t LanguageIndex = 0;
    std::string LanguageCode; // 10
    std::string FileName;     // 100
    std::string Author;       // 100
    std::string Email;        // 100

    bool isLive() const { return Title != " "; }

    Bytes encode() const;
    static PageRecord decode(std::span<const std::uint8_t, Size> bytes);
    // Whether the bytes can be a page record this program wrote: every text within its
    // capacity, a title and file name without control characters, and a deleted page's
    // title or a page number above 0; or blank, as record 0 is. Any other file is all
    // but sure to fail it.
    static bool isReadable(std::span<const std::uint8_t, Size> bytes);
    static Bytes blank() { return Bytes{}; }
    bool operator==(const PageRecord&) const = default;
};

struct KeywordRecord {
    static constexpr std::size_t Size = 353;
    using Bytes = std::array<std::uint8_t, Size>;

    std::string Keyword;      // 150; empty marks a free slot
    std::string TargetPage;   // 100
    std::string TargetColumn; // 100

    bool isLive() const { return !Keyword.empty(); }

    Bytes encode() const;
    static KeywordRecord decode(std::span<const std::uint8_t, Size> bytes);
    static Bytes blank() { return Bytes{}; }
    bool operator==(const KeywordRecord&) const = default;
};

// Yes/no texts of element records; an empty one reads as no.
inline constexpr const char* kYes = "oui";
inline constexpr const char* kNo = "non";
inline bool isYes(const std::string& yesNo) { return yesNo == kYes; }
inline std::string yesNo(bool yes) { return yes ? kYes : kNo; }

// Low-level field codec, shared with the archive's packed records.
namespace fieldcodec {
void putInt(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);
std::int32_t getInt(std::span<const std::uint8_t> bytes, std::size_t offset);
void putReal(std::span<std::uint8_t> bytes, std::size_t offset, double value);
double getReal(std::span<const std::uint8_t> bytes, std::size_t offset);
void putText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t capacity, const std::string& text);
std::string getText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t capacity);
} // namespace fieldcodec

} // namespace stelvane
