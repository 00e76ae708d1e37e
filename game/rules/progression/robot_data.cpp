/*
 * Builds waiting robots from roster rows and copies one robot's state over another.
 */
#include "game/rules/progression/robot_data.h"

#include "game/rules/tables/robot_tbl.h"

namespace zorvik {

RobotData::RobotData(const RobotConfig& config)
    : Id("robot_" + std::to_string(config.id)),
      NickName(config.nickName),
      Photo(config.photo),
      Level(WaitingLevel) {}

// Takes over the identity too, so afterwards both records carry the same Id.
void RobotData::ChangeRobotData(const RobotData& other) {
  Id = other.Id;
  NickName = other.NickName;
  Photo = other.Photo;
  Level = other.Level;
  Parm = other.Parm;
}

}  // namespace zorvik
