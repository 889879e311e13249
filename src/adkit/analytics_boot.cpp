/*
 * Start only launches the check; the callback captures nothing, so it does not rely on this
 * component still existing.
 */
#include "adkit/analytics_boot.h"

#include "platform/engine/registry.h"
#include "platform/services/analytics.h"

void AnalyticsBoot::Start() {
  eng::AppAnalytics::CheckAndFixDependenciesAsync(
      [](eng::DependencyStatus) { eng::AppAnalytics::SetAnalyticsCollectionEnabled(true); });
}

ENG_REGISTER_COMPONENT(AnalyticsBoot)
