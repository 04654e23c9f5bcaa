// The session's own rules for requests about to be written: fields it fills from the last login
// or the profile, fields it never sends, and card records cut down to what the server reads.
#pragma once

#include "app/pbc/MessageIds.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

class SessionModels;

// Applies the rules of the request's id; requests without a rule are sent as the caller built them.
// Without models, the fields taken from them are left unset.
void applyRequestRules(pbc::MessageId id, google::protobuf::Message& request, const SessionModels* models);

}  // namespace cardduel
