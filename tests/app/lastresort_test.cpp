/*
 * Passes events to a widget whose handlers throw, each through DeliverGuarded, and checks that the
 * two failures return false against their scripted prompts, while a plain event throws nothing.
 */
#include "app/lastresort.h"
#include "rendering/mediacontrol.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <stdexcept>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// A form whose paint and media end handlers fail.
class FailingForm : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { throw std::runtime_error("Paint failed here"); }
    bool event(QEvent* e) override {
        if (e->type() == MciNotifyEvent::eventType()) throw MediaControlError("Close Failed");
        // The base class turns a paint event into the paintEvent call above, so that failure also
        // surfaces through here.
        return QWidget::event(e);
    }
};

} // namespace

TEST(LastResortHandler, ShowsWhatEscapesPaintAndMediaHandlersAndGoesOn) {
    ScriptedPrompts prompts;
    FailingForm form;
    form.resize(50, 50);
    QPaintEvent paint(QRect(0, 0, 50, 50));
    MciNotifyEvent notify;
    QEvent plain(QEvent::User);
    prompts.expect(PromptKind::Plain, "Paint failed here", 0)
        .expect(PromptKind::Plain, "Close Failed", 0);
    // Calling notify directly runs the handler inside the guard at once, with no event loop and no
    // shown window.
    const auto deliver = [&](QEvent& e) {
        return DeliverGuarded([&] { return QApplication::instance()->notify(&form, &e); },
                              &prompts);
    };
    EXPECT_FALSE(deliver(paint));
    EXPECT_FALSE(deliver(notify));
    EXPECT_NO_THROW(deliver(plain));
    EXPECT_TRUE(prompts.allAnswered());
}
