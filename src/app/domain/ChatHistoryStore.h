// The stored form of the local chat history: {"data": {"list": [...],
// "private_list": [...]}}.
#pragma once

#include <string>
#include <string_view>

#include "app/domain/ChatRecord.h"

namespace cardduel {

// A damaged, empty or foreign text gives the empty history; a damaged record is
// skipped.
ChatHistory readChatHistory(std::string_view text);
std::string writeChatHistory(const ChatHistory& history);

}  // namespace cardduel
