#pragma once

#include "SupportGallery.h"

// The CRM connection forms of the gallery: the Odoo form empty, refused and
// busy, and the Shopify form, each in the main window against a fake Odoo.
QList<SupportShot> crmScreenShots();
