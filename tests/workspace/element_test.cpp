// Elements as the page files hold them: the values each kind's stored texts decode to,
// whichever shipped language stored them, and the bytes an element is written back as.
#include "workspace/document/element.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stelvane {

// The values by number, so that a failed comparison says which one differs.
void PrintTo(const ElementValues& v, std::ostream* out) {
    *out << "{kind " << int(v.kind) << ", content " << int(v.contentChoice) << ", effect " << int(v.effect)
         << ", action " << int(v.action.kind) << " '" << v.action.param1 << "' '" << v.action.param2
         << "', after click " << v.afterClick << ", hides " << v.autoHide << ", extra " << v.extraFlag
         << ", in background " << v.inBackground << ", moment " << int(v.actionMoment) << ", hover "
         << int(v.hoverAction) << ", appearance " << int(v.appearanceMode) << ", gradient " << int(v.gradientKind) << ", start " << int(v.mediaStart)
         << ", player " << int(v.videoPlayer) << ", font style " << int(v.fontStyle) << ", alignment "
         << int(v.alignment) << ", motion " << int(v.motion) << ", pace " << int(v.pace) << "}";
}

namespace testing {
namespace {

struct StoredElement {
    const char* name;
    ElementRecord record;
    ElementValues expected;
};

// One or two stored elements of each kind, their texts as the French (Windows-1252) or the
// English language file words them. A row names the fields it sets; the others keep their
// defaults, which the compiler would otherwise point out for each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const StoredElement kStoredElements[] = {
    {"French sound",
     {.Row = kSoundRow, .Column = 1, .Content = "\\son\\pluie.wav", .ActionKind = "Aucune action",
      .AfterClick = "non", .FontName = "Encha\xEEner sans attendre"},
     {.kind = ElementKind::Sound, .action = {ActionKind::None}, .actionMoment = ActionMoment::AtEnd,
      .mediaStart = MediaStart::GoOnAtOnce}},
    {"English sound stop",
     {.Row = kSoundRow, .Column = 2, .Content = "Sound off", .FontName = "Started by an action"},
     {.kind = ElementKind::Sound, .contentChoice = ContentChoice::SoundStop, .mediaStart = MediaStart::ByAction}},
    // The video's "go on at once" has the sound's words, under a number of its own.
    {"French video",
     {.Row = kVideoRow, .Column = 1, .Effect = "Dissolution", .Content = "\\film.avi",
      .AppearMode = "Vid\xE9o int\xE9gr\xE9" "e", .AutoHide = "oui", .FontName = "Encha\xEEner sans attendre"},
     {.kind = ElementKind::Video, .effect = Effect::Dissolve, .autoHide = true,
      .mediaStart = MediaStart::GoOnAtOnce, .videoPlayer = VideoPlayer::Embedded}},
    {"English video",
     {.Row = kVideoRow, .Column = 3, .Content = "\\film.avi", .AppearMode = "Windows Media Player",
      .FontName = "Wait for the end of the video"},
     {.kind = ElementKind::Video, .mediaStart = MediaStart::WaitForEnd, .videoPlayer = VideoPlayer::MediaPlayer}},
    {"French gradient background",
     {.Row = kBackgroundRow, .Column = 1, .Effect = "Aucun effet", .Content = "D\xE9grad\xE9", .AppearMode = "Normal",
      .FontName = "De haut en bas"},
     {.kind = ElementKind::Background, .contentChoice = ContentChoice::Gradient, .effect = Effect::None,
      .appearanceMode = AppearanceMode::Normal, .gradientKind = GradientKind::TopToBottom}},
    {"English gradient picture that goes to a page",
     {.Row = 4, .Column = 2, .Content = "Gradient", .AppearMode = "Black transparent",
      .ActionKind = "Page and column", .ActionParam1 = "3", .ActionParam2 = "2", .AfterClick = "oui",
      .InBackground = "oui", .FontName = "Left to right", .HoverAction = 1, .HoverParam1 = 5},
     {.kind = ElementKind::Picture, .contentChoice = ContentChoice::Gradient,
      .action = {ActionKind::PageAndColumn, "3", "2"}, .afterClick = true, .inBackground = true,
      .actionMoment = ActionMoment::OnClick,
      .hoverAction = HoverAction::GoToPage, .appearanceMode = AppearanceMode::BlackTransparent,
      .gradientKind = GradientKind::LeftToRight}},
    // A picture's corner colour is stored as the colour itself, no mode's text.
    {"French picture file keyed by its corner's colour",
     {.Row = 23, .Column = 4, .Content = "\\images\\chat.jpg", .AppearMode = "#1A2B3C", .ActionKind = "Ouvrir un lien",
      .ActionParam1 = "http://exemple.fr", .AfterClick = "OUI", .ExtraFlag = "oui", .HoverAction = 7},
     {.kind = ElementKind::Picture, .action = {ActionKind::OpenLink, "http://exemple.fr"}, .extraFlag = true,
      .hoverAction = HoverAction::Unknown}},
    // The character keeps its mouse drag where others keep their hover choice, and its
    // arrival point in its font fields.
    {"French character",
     {.Row = kCharacterRow, .Column = 1, .Effect = "Aucun effet", .Content = "\\perso.gif", .FontName = "120",
      .FontStyle = "45", .HoverAction = 1},
     {.kind = ElementKind::Character, .effect = Effect::None}},
    {"English panorama",
     {.Row = kPanoramaRow, .Column = 1, .Effect = "Wipe left", .Content = "\\vue.jpg", .AppearMode = "Normal",
      .FontName = "oui", .Extra1 = 2},
     {.kind = ElementKind::Panorama, .effect = Effect::WipeLeft, .appearanceMode = AppearanceMode::Normal}},
    {"French animation on its free path",
     {.Row = 26, .Column = 2, .Effect = "Fondu", .Content = "\\oiseau.gif", .AppearMode = "Miroir", .Colour1 = 2,
      .FontSize = 5},
     {.kind = ElementKind::Animation, .effect = Effect::Fade, .appearanceMode = AppearanceMode::Mirror,
      .motion = MotionMode::FreePath, .pace = SpeedProfile::SlowDown}},
    // Places outside the motion and pace lists.
    {"English animation in the background",
     {.Row = 29, .Column = 2, .Content = "\\oiseau.gif", .AppearMode = "Rotate 180\xB0", .Colour1 = -1,
      .InBackground = "oui", .FontSize = 99},
     {.kind = ElementKind::Animation, .inBackground = true, .appearanceMode = AppearanceMode::Rotate180}},
    {"French text",
     {.Row = 30, .Column = 1, .Content = "Bonjour", .AppearMode = "Centr\xE9,0,2,2",
      .FontName = "Arial,\"Gras italique\",12", .FontStyle = "10,20", .HoverAction = 2},
     {.kind = ElementKind::Text, .hoverAction = HoverAction::ScrollUp, .fontStyle = FontStyle::BoldItalic,
      .alignment = TextAlignment::Centred}},
    {"English text's disappear marker",
     {.Row = 49, .Column = 5, .Content = "Disappear", .AppearMode = "Justified,0,0,0",
      .FontName = "Tahoma,\"Bold Underline\",10"},
     {.kind = ElementKind::Text, .contentChoice = ContentChoice::Disappear, .fontStyle = FontStyle::BoldUnderline,
      .alignment = TextAlignment::Justified}},
    {"text whose font and layout are stored short",
     {.Row = 31, .Column = 1, .Content = "Mots", .FontName = "Arial"},
     {.kind = ElementKind::Text}},
    // A zone shows nothing: a mode left in its appearance field is no appearance.
    {"English click zone",
     {.Row = 50, .Column = 1, .Content = "Zone", .AppearMode = "Normal", .ActionKind = "Quit", .AfterClick = "oui",
      .HoverAction = 3},
     {.kind = ElementKind::ClickZone, .action = {ActionKind::Quit}, .afterClick = true,
      .actionMoment = ActionMoment::OnClick,
      .hoverAction = HoverAction::ScrollDown}},
    {"French keyword index",
     {.Row = kKeywordIndexRow, .Column = 1, .Content = "Mots cl\xE9s", .FontName = "Arial",
      .FontStyle = "Soulign\xE9"},
     {.kind = ElementKind::KeywordIndex, .contentChoice = ContentChoice::KeywordIndexName,
      .fontStyle = FontStyle::Underline}},
    // The long text keeps its scroll arrows where others keep their hover choice.
    {"English long text",
     {.Row = kLongTextRow, .Column = 1, .Content = "\\textes\\long.rtf", .AppearMode = "Right", .FontStyle = "Italic",
      .HoverAction = 1},
     {.kind = ElementKind::LongText, .fontStyle = FontStyle::Italic, .alignment = TextAlignment::Right}},
    {"French variables",
     {.Row = kVariablesRow, .Column = 1, .Content = "Variables", .ActionKind = "Page", .ActionParam1 = "4",
      .FontStyle = "Barr\xE9"},
     {.kind = ElementKind::Variables, .action = {ActionKind::Page, "4"}, .fontStyle = FontStyle::Strikeout}},
};
#pragma GCC diagnostic pop

TEST(Element, EachKindsStoredTextsAreReadAsTheirValuesUnderEitherLanguage) {
    const ShippedLanguages languages;
    for (const Workspace* reading : {&languages.french.ws, &languages.english.ws})
        for (const StoredElement& stored : kStoredElements) {
            const Element element = Element::read(reading->language, stored.record.encode());
            EXPECT_EQ(element.values(), stored.expected) << stored.name << " read in " << reading->language.Name;
            EXPECT_EQ(element.record(), stored.record) << stored.name;
        }
}

// A reader of many records (the site generator) gets from the maker what Element::made
// gives, an effect text it met before included.
TEST(Element, TheMakerOfManyElementsMakesWhatMadeMakes) {
    const ShippedLanguages languages;
    const InterfaceLanguage& french = languages.french.ws.language;
    ElementMaker maker(french);
    std::vector<Element> made;
    for (int round = 0; round < 2; ++round)
        for (const StoredElement& stored : kStoredElements) {
            maker.add(made, ElementRecord(stored.record));
            EXPECT_EQ(made.back(), Element::made(french, stored.record)) << stored.name << round;
        }
}

// The page tells the markers apart by their content's choice: every marker hides the
// elements of its row, only those of the boxed kinds are boxes.
TEST(Element, DisappearMarkersAreTheMarkerChoicesAndOnlyTheSoundsStopHasNoBox) {
    const struct {
        ContentChoice choice;
        bool disappear, box;
    } cases[] = {{ContentChoice::Disappear, true, true},       {ContentChoice::BackgroundDisappear, true, true},
                 {ContentChoice::SoundStop, true, false},      {ContentChoice::None, false, false},
                 {ContentChoice::PlainColour, false, false},   {ContentChoice::KeywordIndexName, false, false}};
    for (const auto& c : cases) {
        ElementValues v;
        v.contentChoice = c.choice;
        EXPECT_EQ(v.isDisappearMarker(), c.disappear) << int(c.choice);
        EXPECT_EQ(v.isBoxMarker(), c.box) << int(c.choice);
    }
}

// A picture whose stored bytes hold more than its record: what follows its content's last
// character, and the bytes between fields, are not zero (left there by the program that
// wrote the file).
ElementRecord::Bytes storedWithLeftovers() {
    ElementRecord r;
    r.Row = 4;
    r.Content = "\\a.jpg";
    r.AppearMode = "Normal";
    r.HoverAction = 1;
    ElementRecord::Bytes bytes = r.encode();
    // The content's length byte is at 109, its 249 characters after it; the integers after
    // the appearance mode, the real after the second parameter and the hover action each
    // start past a gap.
    for (std::size_t at = 109 + 1 + r.Content.size(); at < 359; ++at) bytes[at] = std::uint8_t('x');
    for (const std::size_t between : {390, 391, 711, 1334, 1335}) bytes[between] = 0xA5;
    return bytes;
}

TEST(Element, AnElementNobodyChangedIsWrittenBackByteForByte) {
    const WorkspaceFixture f;
    const ElementRecord::Bytes stored = storedWithLeftovers();
    ASSERT_NE(ElementRecord::decode(stored).encode(), stored) << "the record alone keeps no leftover byte";

    const Element read = Element::read(f.ws.language, stored);
    EXPECT_EQ(read.bytes(), stored);
    // Given back the record it holds (a dialog closed with OK, nothing changed), it stays as read.
    EXPECT_EQ(read.edited(f.ws.language, read.record()).bytes(), stored);
}

TEST(Element, AChangedElementIsItsRecordEncodedAndItsValuesFollow) {
    const ShippedLanguages languages;
    const InterfaceLanguage& english = languages.english.ws.language;
    const Element read = Element::read(english, storedWithLeftovers());

    ElementRecord picture = read.record();
    picture.Content = "\\b.jpg";
    picture.AppearMode = "Miroir";
    picture.HoverAction = 0;
    const Element changed = read.edited(english, picture);
    EXPECT_EQ(changed.record(), picture);
    EXPECT_EQ(changed.bytes(), picture.encode());
    EXPECT_EQ(changed.values().contentChoice, ContentChoice::None);
    EXPECT_EQ(changed.values().appearanceMode, AppearanceMode::Mirror);
    EXPECT_EQ(changed.values().hoverAction, HoverAction::None);

    // Moved to a text row, the same fields are read as a text's.
    ElementRecord text = picture;
    text.Row = 40;
    text.AppearMode = "Gauche,0,0,0";
    text.FontName = "Arial,Gras,12";
    const Element moved = changed.edited(english, text);
    EXPECT_EQ(moved.bytes(), text.encode());
    EXPECT_EQ(moved.values().kind, ElementKind::Text);
    EXPECT_EQ(moved.values().appearanceMode, AppearanceMode::Unknown);
    EXPECT_EQ(moved.values().gradientKind, GradientKind::Unknown);
    EXPECT_EQ(moved.values().fontStyle, FontStyle::Bold);
    EXPECT_EQ(moved.values().alignment, TextAlignment::Left);

    const Element made = Element::made(english, text);
    EXPECT_EQ(made, moved);
}

} // namespace
} // namespace testing
} // namespace stelvane
