#pragma once
// What the fuzz targets that build controls share: the toolkit, started once per process, headless.

// Starts the toolkit on the offscreen platform (idempotent); call from LLVMFuzzerInitialize.
void StartToolkit();
