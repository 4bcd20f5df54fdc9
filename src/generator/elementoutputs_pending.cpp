// The element outputs not written yet. Each writes nothing but still ends as every output
// does, so that the column timeline follows the records. An output's own file replaces
// its line here.
#include "generator/elementoutputs.h"
#include "generator/timeline.h"

namespace stelvane {

void EmitCharacterElement(GenerationContext& g) { EmitEndActionTimer(g); }
void EmitPanoramaElement(GenerationContext& g) { EmitEndActionTimer(g); }

} // namespace stelvane
