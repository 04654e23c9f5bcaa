// Turns a received message id and body into a message of the id's class, and applies the model
// updates and actions of that id before any screen sees it.
#pragma once

#include <optional>
#include <string_view>

#include "app/pbc/MessageTable.h"

namespace cardduel {

class SessionModels;

// The message, or none for an id that the client does not handle. A body that must be there and
// is not, or that does not parse, throws: the message is dropped with nothing applied.
std::optional<pbc::MessagePtr> dispatchReply(pbc::MessageId id, std::optional<std::string_view> body,
                                             SessionModels* models);

}  // namespace cardduel
