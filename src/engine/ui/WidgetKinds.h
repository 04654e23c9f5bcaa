// Makes the layout kinds of the controls beyond the basic ones known to the layout loader.
#pragma once

namespace eng {

// Registers CheckBox, TextField, LoadingBar, ScrollView, ListView and PageView.
void registerWidgetKinds();

}  // namespace eng
