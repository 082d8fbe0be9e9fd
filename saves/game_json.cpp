#include "game_json.h"

namespace qz {

nlohmann::json CartridgeJson(const CartridgeKey& key) {
  return {{"id", key.cartId}, {"size", key.capacity}};
}

nlohmann::json GameJson(const CartGame& game) {
  return {{"slot", game.slot},          {"title", game.title},
          {"gameCode", game.gameCode},  {"flashOffset", game.flashOffset},
          {"romSize", game.romSize},    {"saveOffset", game.saveOffset},
          {"saveSize", game.saveSize}};
}

CartridgeKey CartridgeFromJson(const nlohmann::json& json) {
  return {json.at("id").get<std::uint32_t>(), json.at("size").get<std::uint32_t>()};
}

CartGame GameFromJson(const nlohmann::json& json) {
  CartGame game;
  game.slot = json.at("slot").get<std::uint32_t>();
  game.title = json.at("title").get<std::string>();
  game.gameCode = json.at("gameCode").get<std::string>();
  game.flashOffset = json.at("flashOffset").get<std::uint32_t>();
  game.romSize = json.at("romSize").get<std::uint32_t>();
  game.saveOffset = json.at("saveOffset").get<std::uint32_t>();
  game.saveSize = json.at("saveSize").get<std::uint32_t>();
  return game;
}

}  // namespace qz
