/*
 * Checks that the choices an element stores survive being written and read back. Choices stored as
 * text are turned into words by one shipped language and decoded by the same and the other one,
 * through a single template that takes each choice's pair of functions. Choices stored as a place
 * in a list are checked by index instead, with places off either end falling back to a default.
 */
#include "workspace/document/elementchoices.h"

#include "support/fixtures.h"
#include "workspace/document/storedchoice.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// A decoder of a choice stored as its text: every value from `first` to `last`, stored
// under either language, reads back as itself under both; an unknown and an empty text
// read as `unknown`.
template <typename Value>
void expectEveryValueReadInBothLanguages(const ShippedLanguages& languages, const char* choice, Value first,
                                         Value last, Value unknown,
                                         Value (*of)(const InterfaceLanguage&, std::string_view),
                                         std::string (*text)(const InterfaceLanguage&, Value)) {
    // Walks the values by number, so the enumerators from first to last must follow each other
    // without gaps. A value added after the last one is tested only once the caller's bound is
    // moved.
    for (int k = int(first); k <= int(last); ++k) {
        for (const Workspace* storing : {&languages.french.ws, &languages.english.ws}) {
            const std::string stored = text(storing->language, Value(k));
            // An empty text would read as unknown, so there is nothing to decode. The assertion
            // leaves this helper only; the caller goes on with its next choice.
            ASSERT_FALSE(stored.empty()) << choice << " " << k << " in " << storing->language.Name;
            for (const Workspace* reading : {&languages.french.ws, &languages.english.ws})
                EXPECT_EQ(int(of(reading->language, stored)), k)
                    << choice << " \"" << stored << "\" read in " << reading->language.Name;
        }
    }
    for (const Workspace* reading : {&languages.french.ws, &languages.english.ws}) {
        EXPECT_EQ(of(reading->language, "no such choice"), unknown) << choice;
        EXPECT_EQ(of(reading->language, ""), unknown) << choice;
    }
}

TEST(ElementChoices, EveryStoredTextIsReadAsItsValueInBothShippedLanguages) {
    const ShippedLanguages l;
    expectEveryValueReadInBothLanguages(l, "content", ContentChoice::PlainColour, ContentChoice::KeywordIndexName,
                                        ContentChoice::None, ContentChoiceOf, ContentChoiceText);
    expectEveryValueReadInBothLanguages(l, "appearance", AppearanceMode::Normal, AppearanceMode::Negative,
                                        AppearanceMode::Unknown, AppearanceModeOf, AppearanceModeText);
    expectEveryValueReadInBothLanguages(l, "gradient", GradientKind::LeftToRight, GradientKind::TopToBottom,
                                        GradientKind::Unknown, GradientKindOf, GradientKindText);
    expectEveryValueReadInBothLanguages(l, "font style", FontStyle::Regular, FontStyle::UnderlineStrikeout,
                                        FontStyle::Unknown, FontStyleOf, FontStyleText);
    expectEveryValueReadInBothLanguages(l, "alignment", TextAlignment::Left, TextAlignment::Justified,
                                        TextAlignment::Unknown, TextAlignmentOf, TextAlignmentText);
    // Sounds and videos share the MediaStart values but each has its own texts and decoder, so
    // both pairs are run over the same range.
    expectEveryValueReadInBothLanguages(l, "sound start", MediaStart::GoOnAtOnce, MediaStart::ByAction,
                                        MediaStart::Unknown, SoundStartOf, SoundStartText);
    expectEveryValueReadInBothLanguages(l, "video start", MediaStart::GoOnAtOnce, MediaStart::ByAction,
                                        MediaStart::Unknown, VideoStartOf, VideoStartText);
    expectEveryValueReadInBothLanguages(l, "video player", VideoPlayer::Embedded, VideoPlayer::MediaPlayer,
                                        VideoPlayer::Unknown, VideoPlayerOf, VideoPlayerText);
}

TEST(ElementChoices, ListPlacesReadBackAndAPlaceOutsideTheListTakesTheDefault) {
    const std::size_t places = MotionModeTexts().size();
    for (int k = int(MotionMode::Straight); k <= int(MotionMode::Chaser); ++k) {
        const int index = MotionModeIndex(MotionMode(k));
        // The range is checked before reading back, because an index off the list reads as
        // Straight and would pass unnoticed for that very value.
        ASSERT_GE(index, 0);
        ASSERT_LT(std::size_t(index), places);
        EXPECT_EQ(MotionModeOf(index), MotionMode(k));
    }
    // The nearest places off each end: one before the first, and the count itself, one past the
    // last.
    for (const int outside : {-1, int(places)}) {
        EXPECT_EQ(MotionModeOf(outside), MotionMode::Straight) << outside;
        EXPECT_EQ(SpeedProfileOf(outside), SpeedProfile::Even) << outside;
    }
    // The loop's upper place was measured on the motion list; this one is just past the speed
    // list's own end.
    EXPECT_EQ(SpeedProfileOf(int(SpeedProfileTexts().size())), SpeedProfile::Even);
}

} // namespace
} // namespace stelvane::testing
