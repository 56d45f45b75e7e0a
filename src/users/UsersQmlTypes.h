// The QML registrations of the user-permission types in module "VODaz" 1.0.
#pragma once

void RegisterUsersQmlTypes();
