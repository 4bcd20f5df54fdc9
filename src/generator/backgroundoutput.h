// The output of the page background row 3: a plain colour, a two-colour gradient or a
// picture that the shared script's apparfond gives the page from the element's time on,
// recorded in the page's hidden form formfond so that page links pass it on; and the
// background's disappear marker, which puts back what stays visible at its column.
// EmitBackgroundElement and EmitRestoreTimer are declared with the other outputs
// (elementoutputs.h); this header only names the module.
#pragma once

#include "generator/elementoutputs.h"
