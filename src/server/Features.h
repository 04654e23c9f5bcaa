// Every feature's handlers. A feature file defines one register function; add its line here.
#pragma once

namespace cardduel::server {

// The functions here take it by reference, so the name is enough and this header need not include
// Dispatcher.h.
class Dispatcher;

// Each of these needs exactly one definition among the linked sources. Because registerAllHandlers
// calls them all, a declaration without a definition shows up as a link error.
void registerSessionHandlers(Dispatcher& dispatcher);
void registerTutorialHandlers(Dispatcher& dispatcher);
void registerProfileHandlers(Dispatcher& dispatcher);
void registerCollectionHandlers(Dispatcher& dispatcher);
void registerSignInHandlers(Dispatcher& dispatcher);
void registerFriendHandlers(Dispatcher& dispatcher);
void registerMailHandlers(Dispatcher& dispatcher);
void registerNoticeHandlers(Dispatcher& dispatcher);
void registerGiftCodeHandlers(Dispatcher& dispatcher);
void registerHubConfigHandlers(Dispatcher& dispatcher);
void registerMatchHandlers(Dispatcher& dispatcher);
void registerLeisureCounterHandlers(Dispatcher& dispatcher);
// A feature's handlers can stay in an unnamed namespace, as the draw and friend handlers do; the
// register function is then the one name that has to be visible outside.
void registerDrawHandlers(Dispatcher& dispatcher);
void registerBagHandlers(Dispatcher& dispatcher);
void registerChatHandlers(Dispatcher& dispatcher);
void registerTradingHandlers(Dispatcher& dispatcher);
void registerLegionHandlers(Dispatcher& dispatcher);
void registerRankHandlers(Dispatcher& dispatcher);
void registerTavernHandlers(Dispatcher& dispatcher);
void registerInviteHandlers(Dispatcher& dispatcher);
void registerExchangeHandlers(Dispatcher& dispatcher);
void registerPaymentHandlers(Dispatcher& dispatcher);
void registerMallHandlers(Dispatcher& dispatcher);
void registerSecretBookHandlers(Dispatcher& dispatcher);
void registerCastHandlers(Dispatcher& dispatcher);
void registerSeasonHandlers(Dispatcher& dispatcher);
void registerLegionRaceHandlers(Dispatcher& dispatcher);
void registerQuestHandlers(Dispatcher& dispatcher);

// Hands the same dispatcher to every function declared above, once each and in the same order. A
// new feature needs both a declaration and a call: with the declaration alone the program still
// builds, but the feature's requests are never registered by this function. It is inline because
// it is defined in a header that several sources include, which would otherwise define it more
// than once.
inline void registerAllHandlers(Dispatcher& dispatcher) {
  registerSessionHandlers(dispatcher);
  registerTutorialHandlers(dispatcher);
  registerProfileHandlers(dispatcher);
  registerCollectionHandlers(dispatcher);
  registerSignInHandlers(dispatcher);
  registerFriendHandlers(dispatcher);
  registerMailHandlers(dispatcher);
  registerNoticeHandlers(dispatcher);
  registerGiftCodeHandlers(dispatcher);
  registerHubConfigHandlers(dispatcher);
  registerMatchHandlers(dispatcher);
  registerLeisureCounterHandlers(dispatcher);
  registerDrawHandlers(dispatcher);
  registerBagHandlers(dispatcher);
  registerChatHandlers(dispatcher);
  registerTradingHandlers(dispatcher);
  registerLegionHandlers(dispatcher);
  registerRankHandlers(dispatcher);
  registerTavernHandlers(dispatcher);
  registerInviteHandlers(dispatcher);
  registerExchangeHandlers(dispatcher);
  registerPaymentHandlers(dispatcher);
  registerMallHandlers(dispatcher);
  registerSecretBookHandlers(dispatcher);
  registerCastHandlers(dispatcher);
  registerSeasonHandlers(dispatcher);
  registerLegionRaceHandlers(dispatcher);
  registerQuestHandlers(dispatcher);
}

}  // namespace cardduel::server
