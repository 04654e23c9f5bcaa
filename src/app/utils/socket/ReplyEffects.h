// The model updates and actions that received messages cause before any screen sees them: one
// row per id, saying when it acts (always, on result 200, or only with a body) and what it does.
#pragma once

#include <optional>

#include "app/pbc/MessageIds.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

class SessionModels;

enum class EffectWhen {
  always,
  onSuccess,          // the reply's result is 200
  withBody,           // the message came with a body
  withBodyOnSuccess,  // both
};

// When the id's row acts, or none for an id without effects.
std::optional<EffectWhen> effectWhen(pbc::MessageId id);

// Applies the id's row to a parsed message. `hadBody` tells whether the message came with one.
void applyReplyEffects(pbc::MessageId id, const google::protobuf::Message& message, bool hadBody,
                       SessionModels* models);

}  // namespace cardduel
