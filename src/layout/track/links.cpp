/*
 * Follows the pointers in the link records to what they name. None of these methods tests for
 * null, so a record must be filled before it is asked.
 */
#include "layout/track/links.h"

#include "layout/scene/scene.h"
#include "layout/track/track_network.h"
#include "layout/view/camera.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"

namespace maravel {

int CRailLink::LinkCount() const { return connector->LinkCount(); }

CRailConnector& CRailEndRef::Connector() const { return railWay->Connector(end); }

void CRailEndRef::JumpTo() const {
  const CRailConnector& target = railWay->Connector(1 - end);
  // The scene changes first, so that the focus is set on the camera that is current after the
  // change.
  if (target.GetScene() != CurrentScene) target.GetScene()->MakeCurrent(ActivateCamera::Yes);
  CurrentCamera->focus = target.Pos();
}

Vector3 CPoleLink::ArmPos() const { return pole->GetArmPos(arm); }

void CPoleLink::DrawMarker(Color color) const { DrawScreenBox(ArmPos(), color, kMarkerHalfSize); }

}  // namespace maravel
