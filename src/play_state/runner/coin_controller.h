#pragma once
// Kestrane::CoinController: the pickup's model spins 2° a frame about the up axis and bobs 0.1 up
// and down each second until `stop` is set. GoUp() flies it 10 units up over 0.5 s and puts it away
// under the coin manager.

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class CoinController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  bool stop = false;

  void OnEnable() override;
  void Update() override;
  void GoUp();

 private:
  host::Routine FlyUp();

  // The bob runs in Update (a placement starts no routine, so it allocates nothing).
  float m_BaseY = 0.0f;
  float m_BobTime = 0.0f;  // seconds into the current 1 s rise and fall
};

}  // namespace Kestrane
