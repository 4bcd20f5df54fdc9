// The order the Tab key walks a dialog's controls in: the order its layouts place them,
// each box layout's items in turn, a grid's and a form's row by row, the controls of a
// group or a tab page where that group or page stands. Controls added over the years
// to a dialog's layouts then never make Tab jump back up the form.
#pragma once

class QWidget;

namespace stelvane {

void FollowLayoutInTabOrder(QWidget& form);

} // namespace stelvane
