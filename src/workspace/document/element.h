// One element of a page as the program decides by it: its record decoded once, when the
// page is read, into typed values (its kind, content choice, effect, action, yes/no
// fields, hover action and the stored choices of its kind), beside the bytes it was stored
// as. The stored choices are recognised at that moment through the interface language and
// then every shipped one (workspace/document/storedchoice); an element carries no language.
//
// The stored bytes are kept so that an element nobody changed is written back as it was
// read, down to the bytes after a text's length and between the fields, which the record
// does not hold. An element changes only through `edited`, which decodes the new record
// again, so its values never disagree with its record; from then on it is written as its
// record encoded. A reader of many records (the site generator) makes its elements with
// an ElementMaker.
#pragma once

#include "workspace/document/actionkinds.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/hoveraction.h"
#include "workspace/document/records.h"
#include "workspace/document/storedchoice.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

// What a click on the element, or its end, runs: the kind of action and its two
// parameters as stored, texts each kind reads its own way (a page or column number, an
// address, a file).
struct ActionChoice {
    ActionKind kind = ActionKind::Unknown;
    std::string param1;
    std::string param2;
    bool operator==(const ActionChoice&) const = default;
};

// When an element's action runs, as the page reads its AfterClick field: on a click for
// "oui", at the end of its display for "non", and never for any other text (a damaged or
// hand-edited file). The dialogs and the listing take all but "oui" as at the end
// (ElementValues::afterClick).
enum class ActionMoment { Never, OnClick, AtEnd };

// The values of an element's record. A choice that the element's kind does not have keeps
// its default: the value that stands for none (Unknown, None, a straight motion at an even
// pace).
struct ElementValues {
    ElementKind kind = ElementKind::Animation; // from its row (kindOfRow)
    ContentChoice contentChoice = ContentChoice::None;
    Effect effect = Effect::Unknown; // the panorama's is its direction
    ActionChoice action;
    // The "oui"/"non" fields; any other text is no.
    bool afterClick = false;
    bool autoHide = false;
    bool extraFlag = false;
    bool inBackground = false;
    // The AfterClick field again, with the page's third reading.
    ActionMoment actionMoment = ActionMoment::Never;
    // The background, the pictures, the texts and the click zones; the character and the
    // long text keep other values in that field (CharacterFields, LongTextFields).
    HoverAction hoverAction = HoverAction::None;

    // The kinds that show a picture file. A corner colour stored as "#RRGGBB" is Unknown.
    AppearanceMode appearanceMode = AppearanceMode::Unknown;
    // The background and the pictures.
    GradientKind gradientKind = GradientKind::Unknown;
    // The sound and the video, each through its own list's texts.
    MediaStart mediaStart = MediaStart::Unknown;
    // The video.
    VideoPlayer videoPlayer = VideoPlayer::Unknown;
    // The text (the second item of its font), the keyword index, the long text and the
    // variables (their FontStyle).
    FontStyle fontStyle = FontStyle::Unknown;
    // The text (the first item of its layout) and the long text.
    TextAlignment alignment = TextAlignment::Unknown;
    // The animation.
    MotionMode motion = MotionMode::Straight;
    SpeedProfile pace = SpeedProfile::Even;

    // A disappear marker of any row, the sound's stop among them.
    bool isDisappearMarker() const;
    // A disappear marker of an element with a box: all of them but the sound's stop.
    bool isBoxMarker() const;

    bool operator==(const ElementValues&) const = default;
};

// The values of `record`, its stored choices recognised through `language`.
ElementValues DecodeElementValues(const InterfaceLanguage& language, const ElementRecord& record);

class Element {
    // The key to the constructor below: only Element and ElementMaker can make one, so an
    // element is always built with the values decoded from its record. The constructor is
    // public because a list's emplace_back calls it.
    struct Parts {
        explicit Parts() = default;
    };

public:
    Element(Parts, ElementRecord&& record, ElementValues&& values, std::shared_ptr<const ElementRecord::Bytes> stored);

    // The element stored as `bytes`.
    static Element read(const InterfaceLanguage& language, std::span<const std::uint8_t, ElementRecord::Size> bytes);
    // An element made in memory (a new element, a pasted one): written as its record encoded.
    static Element made(const InterfaceLanguage& language, ElementRecord record);
    // This element holding `record` instead: decoded again and written as `record` encoded;
    // the element as it is, stored bytes and all, when `record` is the one it holds.
    Element edited(const InterfaceLanguage& language, const ElementRecord& record) const;

    const ElementRecord& record() const { return record_; }
    const ElementValues& values() const { return values_; }
    // What the element is written as: the bytes it was read from until it is changed.
    ElementRecord::Bytes bytes() const { return stored_ ? *stored_ : record_.encode(); }

    // The same record, values and bytes written.
    bool operator==(const Element& other) const;

private:
    friend class ElementMaker;

    ElementRecord record_;
    ElementValues values_;
    // The bytes it was read from, shared by its copies; none for an element made or changed
    // in memory, which is encoded when it is written (a reader that only looks at its
    // values never pays for that).
    std::shared_ptr<const ElementRecord::Bytes> stored_;
};

// Makes the elements of many records in one language, as the reader of a whole site does:
// an effect text met again is not recognised again (a site repeats a few effects, and each
// recognition goes through the whole effect table in every language).
class ElementMaker {
public:
    explicit ElementMaker(const InterfaceLanguage& language) : language_(language) {}
    // Appends what Element::made gives for `record` to `elements`, built in place: a page's
    // records are moved once.
    void add(std::vector<Element>& elements, ElementRecord&& record);

private:
    Effect effectOf(const std::string& stored);

    const InterfaceLanguage& language_;
    std::unordered_map<std::string, Effect> effects_;
};

} // namespace stelvane
