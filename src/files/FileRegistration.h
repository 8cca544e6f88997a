#pragma once

// Gives the command engine the own drawing file's writer for its automatic backups.
void RegisterBackupWriter();
