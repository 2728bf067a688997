// AdData: what the publisher's analytics keep of one paid advert impression.
#pragma once

#include <string>

namespace game::Quorvel::Tessel {

struct AdData {
  float revenue = 0;  ///< US dollars.
  std::string country_code;
  std::string currency;  ///< Left empty: every revenue is in US dollars.
  std::string network_name;
  std::string ad_unit_id;
  std::string network_placement;
  std::string placement;
  std::string creative_id;
};

}  // namespace game::Quorvel::Tessel
