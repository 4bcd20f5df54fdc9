/*
 * Turns a background element into script variables in the page's HTML and timers in the column
 * queue. The variables carry the element's id and hold its colour, effect and file; the timers
 * copy the choice into formfond and hand the variables to apparfond. The disappear marker instead
 * queues one timer for its whole column.
 */
#include "generator/backgroundoutput.h"

#include "generator/effects.h"
#include "generator/elementaction.h"
#include "generator/helpers.h"
#include "generator/pictureoutput.h"
#include "generator/timeline.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/kindfields.h"

namespace stelvane {
namespace {

// The value is a script expression inside the timer's quoted string, so a variable name is read
// when the timer fires and a literal must bring its own quotes. Field b with coulfond12 at 3000 ms
// gives setTimeout("document.forms.formfond.b.value=coulfond12;",3000);
void formField(GenerationContext& g, char field, const std::string& value) {
    g.lists.ColumnQueue.add(std::string("setTimeout(\"document.forms.formfond.") + field + ".value=" + value + ";\"," +
                            std::to_string(g.RunningMs) + ");");
}

} // namespace

ElementTiming EmitBackgroundElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const ElementValues& v = e.values();
    const std::string id = ElementIdText(r);
    const std::string& q = g.ScriptQuote();
    WorkList& html = g.lists.Html;
    const ElementAction action = BuildEndAction(g, e); // a background is never clicked

    const PictureFields background{r};
    const ContentChoice choice = v.contentChoice;
    if (choice == ContentChoice::PlainColour) {
        const std::string filter = EmitTransitionEffect(g, r, v.effect, id, r.Duration).filter;
        html.add("<script>");
        html.add("var coulfond" + id + "=\"" + ColourDigits(background.colour()) + "\";");
        html.add("var effetfond" + id + "=\"" + filter + "\";");
        html.add("var fichierfond" + id + "=\"\";");
        html.add("</script>");
        formField(g, 'a', q + "u" + q);
        formField(g, 'b', "coulfond" + id);
        // A plain colour has no second value, so c is emptied; otherwise it would keep the end
        // colour or file address of an earlier background.
        formField(g, 'c', q + q);
    } else if (choice == ContentChoice::Gradient) {
        const std::string type = std::to_string(GradientType(v.gradientKind));
        // The gradient is itself the filter, so the element's own effect is not used here. Type 1
        // from FF0000 to 0000FF ends in
        // (GradientType=1,StartColorStr=#FF0000,EndColorStr=#0000FF).
        const std::string filter = "progid:DXImageTransform.Microsoft.Gradient(GradientType=" + type + ",StartColorStr=#" +
                        ColourDigits(background.colour()) + ",EndColorStr=#" + ColourDigits(background.gradientEnd()) + ")";
        html.add("<script>");
        html.add("var wype" + id + "=\"" + type + "\";");
        html.add("var coulfond" + id + "=\"" + ColourDigits(background.colour()) + "\";");
        html.add("var couldegfond" + id + "=\"" + ColourDigits(background.gradientEnd()) + "\";");
        html.add("var effetfond" + id + "=\"" + filter + "\";");
        html.add("var fichierfond" + id + "=\"\";");
        html.add("</script>");
        formField(g, 'a', "wype" + id);
        formField(g, 'b', "coulfond" + id);
        formField(g, 'c', "couldegfond" + id);
    } else {
        const std::string filter = EmitTransitionEffect(g, r, v.effect, id, r.Duration).filter;
        html.add("<script>");
        // The apparfond call below names the same three variables for every choice, so the colour
        // is declared although a picture has none; an undeclared name would make the call fail.
        html.add("var coulfond" + id + "= \"\";");
        html.add("var effetfond" + id + "=\"" + filter + "\";");
        if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
            html.add("var fichierfond" + id + "=\"" +
                     EscapeScriptText(FoundMediaAddress(g, r, found), "\"") + "\";");
        } else {
            ReportMissingMedia(g, r, r.Content);
            // The apparfond timer names the variable: without a picture it is the empty address.
            html.add("var fichierfond" + id + "=\"\";");
        }
        html.add("</script>");
        formField(g, 'a', q + "f" + q);
        formField(g, 'c', "fichierfond" + id);
    }
    QueueAppearCall(g, id,
                    "apparfond(coulfond" + id + ",effetfond" + id + ",fichierfond" + id + ");");
    return WithPause(ShownFor(r.Duration, action.atEnd), r.Wait);
}

// The timer's handle is kept in a variable named after the column, not the element: a marker in
// column 7 assigns tempretab7 and calls Retablissement(7).
ElementTiming EmitRestoreTimer(GenerationContext& g, const Element& marker) {
    const ElementRecord& r = marker.record();
    const std::string timer = "tempretab" + std::to_string(r.Column);
    DeclareTimerVar(g, timer);
    g.lists.ColumnQueue.add(timer + " = setTimeout(\"Retablissement(" + std::to_string(r.Column) + ");\"," +
                            std::to_string(g.RunningMs) + ");");
    return WithPause({}, r.Wait); // the column's time stays as it was
}

} // namespace stelvane
