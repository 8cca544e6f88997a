/*
 * Defines the CAM values and window callbacks the machining layer shares; the callbacks are empty
 * until assigned.
 */
#include "cam/CamPanel.h"

CamPanelValues CamPanel;
std::function<void(bool on)> EnableParamPanel;
std::function<void(double tolerance)> ShowPocketTol;
