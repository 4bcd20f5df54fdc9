/*
 * Turns a stored record into an element whose typed values are decoded from it, and keeps the two
 * in step. Reading, making and editing all lead to decodeValues, which fills the values common to
 * the kinds and then leaves the rest to decodeKindChoices. Element::read attaches the stored
 * bytes, while an element made or changed in memory has a null pointer there and is encoded when
 * its bytes are asked for. ElementMaker follows the same path but takes the effect from its own
 * map, which is why decodeValues receives the effect as an argument.
 */
#include "workspace/document/element.h"

#include "workspace/document/kindfields.h"
#include "workspace/document/textformats.h"

#include <algorithm>
#include <utility>

namespace stelvane {
namespace {

// Keeps apart two cases that afterClick merges: "non" gives AtEnd and a damaged text gives Never,
// yet afterClick is false for both. A false afterClick therefore does not prove that the action
// runs at the end.
ActionMoment actionMomentOf(const std::string& afterClick) {
    if (afterClick == kYes) return ActionMoment::OnClick;
    return afterClick == kNo ? ActionMoment::AtEnd : ActionMoment::Never;
}

// The hover choice of the kinds that have one.
void decodeHover(const ElementRecord& r, ElementValues& v) { v.hoverAction = HoverActionOf(r.HoverAction); }

void decodePicture(const InterfaceLanguage& language, const ElementRecord& r, ElementValues& v) {
    v.gradientKind = GradientKindOf(language, PictureFields{r}.gradientKind());
    decodeHover(r, v);
}

void decodeVideo(const InterfaceLanguage& language, const ElementRecord& r, ElementValues& v) {
    // The video needs its own list here: SoundStartOf gives the same three values from other
    // texts.
    v.mediaStart = VideoStartOf(language, MediaFields{r}.startOption());
    v.videoPlayer = VideoPlayerOf(language, VideoFields{r}.player());
}

// Takes no language because both choices are stored as places in a list, not as texts.
void decodeAnimation(const ElementRecord& r, ElementValues& v) {
    const AnimationFields animation{r};
    v.motion = MotionModeOf(animation.motion());
    v.pace = SpeedProfileOf(animation.pace());
}

// A text keeps its font and its layout as comma texts, read item by item as the page and
// the editor read them.
void decodeText(const InterfaceLanguage& language, const ElementRecord& r, ElementValues& v) {
    const TextFields text{r};
    // Items count from 0, so 1 is the second item of the font and 0 below is the first item of the
    // layout.
    v.fontStyle = FontStyleOf(language, CommaTextItem(text.font(), 1));
    v.alignment = TextAlignmentOf(language, CommaTextItem(text.layout(), 0));
    decodeHover(r, v);
}

// The hover choice is not decoded: a long text keeps something else in that field, so hoverAction
// stays None.
void decodeLongText(const InterfaceLanguage& language, const ElementRecord& r, ElementValues& v) {
    v.fontStyle = FontStyleOf(language, r.FontStyle);
    v.alignment = TextAlignmentOf(language, LongTextFields{r}.alignment());
}

// The stored choices only some kinds have.
void decodeKindChoices(const InterfaceLanguage& language, const ElementRecord& r, ElementValues& v) {
    if (showsPictureFile(v.kind)) v.appearanceMode = AppearanceModeOf(language, r.AppearMode);
    switch (v.kind) {
    case ElementKind::Sound: v.mediaStart = SoundStartOf(language, MediaFields{r}.startOption()); break;
    case ElementKind::Video: decodeVideo(language, r, v); break;
    case ElementKind::Background:
    case ElementKind::Picture: decodePicture(language, r, v); break;
    case ElementKind::Animation: decodeAnimation(r, v); break;
    case ElementKind::Text: decodeText(language, r, v); break;
    case ElementKind::ClickZone: decodeHover(r, v); break;
    case ElementKind::KeywordIndex:
    case ElementKind::Variables: v.fontStyle = FontStyleOf(language, r.FontStyle); break;
    case ElementKind::LongText: decodeLongText(language, r, v); break;
    // Named although they add nothing, so that the switch needs no default and a compiler that
    // warns about unhandled enumerators can point out a new kind.
    case ElementKind::Character:
    case ElementKind::Panorama: break;
    }
}

// The values of `r`, whose effect is already known to be `effect`.
ElementValues decodeValues(const InterfaceLanguage& language, const ElementRecord& r, Effect effect) {
    ElementValues v;
    // Must be set before decodeKindChoices, which chooses by v.kind and not by the record.
    v.kind = r.kind();
    v.contentChoice = ContentChoiceOf(language, r.Content);
    v.effect = effect;
    v.action = {ActionKindOf(language, r.ActionKind), r.ActionParam1, r.ActionParam2};
    v.afterClick = isYes(r.AfterClick);
    v.autoHide = isYes(r.AutoHide);
    v.extraFlag = isYes(r.ExtraFlag);
    v.inBackground = isYes(r.InBackground);
    v.actionMoment = actionMomentOf(r.AfterClick);
    decodeKindChoices(language, r, v);
    return v;
}

} // namespace

ElementValues DecodeElementValues(const InterfaceLanguage& language, const ElementRecord& r) {
    return decodeValues(language, r, EffectOf(language, r.Effect));
}

bool ElementValues::isDisappearMarker() const {
    return isBoxMarker() || contentChoice == ContentChoice::SoundStop;
}

bool ElementValues::isBoxMarker() const {
    return contentChoice == ContentChoice::Disappear || contentChoice == ContentChoice::BackgroundDisappear;
}

// The values are not checked against the record, so a caller must have decoded them from that same
// record.
Element::Element(Parts, ElementRecord&& record, ElementValues&& values,
                 std::shared_ptr<const ElementRecord::Bytes> stored)
    : record_(std::move(record)), values_(std::move(values)), stored_(std::move(stored)) {}

// Bytes are compared by content, not by pointer, so two separate reads of the same bytes are
// equal. Equal records can still differ here, in stored bytes that the record does not hold.
bool Element::operator==(const Element& other) const {
    return record_ == other.record_ && values_ == other.values_ && bytes() == other.bytes();
}

Element Element::read(const InterfaceLanguage& language, std::span<const std::uint8_t, ElementRecord::Size> bytes) {
    auto stored = std::make_shared<ElementRecord::Bytes>();
    std::copy(bytes.begin(), bytes.end(), stored->begin());
    ElementRecord record = ElementRecord::decode(bytes);
    // Decoded before the moves below, which may leave the record's texts empty.
    ElementValues values = DecodeElementValues(language, record);
    return Element(Parts(), std::move(record), std::move(values), std::move(stored));
}

Element Element::made(const InterfaceLanguage& language, ElementRecord record) {
    ElementValues values = DecodeElementValues(language, record);
    return Element(Parts(), std::move(record), std::move(values), nullptr);
}

Element Element::edited(const InterfaceLanguage& language, const ElementRecord& record) const {
    // Without this test an unchanged element would go through `made` and lose its stored bytes.
    // The copy returned here shares them.
    if (record == record_) return *this;
    return made(language, record);
}

Effect ElementMaker::effectOf(const std::string& stored) {
    // One lookup both finds and reserves the entry. `added` marks a new text, not the value
    // Unknown, because Unknown can also be the final answer and such a text should not be
    // recognised again.
    const auto [known, added] = effects_.try_emplace(stored, Effect::Unknown);
    if (added) known->second = EffectOf(language_, stored);
    return known->second;
}

void ElementMaker::add(std::vector<Element>& elements, ElementRecord&& record) {
    ElementValues values = decodeValues(language_, record, effectOf(record.Effect));
    elements.emplace_back(Element::Parts(), std::move(record), std::move(values), nullptr);
}

} // namespace stelvane
