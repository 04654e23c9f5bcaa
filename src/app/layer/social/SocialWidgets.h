// Small pieces the social windows share: setting a named text or visibility under a node, and a
// vertical cell list laid into a layout's holder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace cardduel {

class TableView;

void setTextIn(eng::Node& under, std::string_view name, const std::string& text);
void setShown(eng::Node* node, bool shown);
// A vertical list filled from the top with the holder's size, added to the holder; every row of
// `rowSize` when one is given.
std::shared_ptr<TableView> verticalListIn(eng::Node* holder, std::optional<eng::Size> rowSize = std::nullopt);

}  // namespace cardduel
