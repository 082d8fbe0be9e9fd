// The JSON form of a cartridge and its games, shared by save folders and snapshots.
#pragma once

#include <nlohmann/json.hpp>

#include "qz/saves/saved_game.h"

namespace qz {

nlohmann::json CartridgeJson(const CartridgeKey& key);
nlohmann::json GameJson(const CartGame& game);
// Throw nlohmann::json::exception when a field is missing or has the wrong type.
CartridgeKey CartridgeFromJson(const nlohmann::json& json);
CartGame GameFromJson(const nlohmann::json& json);

}  // namespace qz
