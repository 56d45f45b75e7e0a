// The live state record of the published protocol system, for drivers that read the record itself.
#pragma once

class cNVData;

// Null while no application system is published. Callers hold the system's data lock while they read.
cNVData* LiveRecord();
