#pragma once
// The module of the insurer's documents: what it registers with the app.

#include "features/data_from_api/domain/document_links.h"
#include "foundation/di/feature_module.h"
#include "foundation/presentation/data_utils.h"

extern const FeatureModule dataFromApiModule;

// Registers the documents' links the page builders take and sets QML's `DataUtils` on the same
// links: both look the registered list up at each use and show failures as the error snack bar.
// Part of the module's registration; screen tests that build pages without the module call it.
void registerDocumentLinks(ServiceLocator& locator);

// QML's `DataUtils` over these links.
DataUtils::Services servicesForQml(DocumentLinks links);
