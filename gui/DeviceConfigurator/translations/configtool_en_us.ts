<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BackupRestoreForm</name>
    <message>
        <source>Create Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangeConfigletForm</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profibus:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailsWidget</name>
    <message>
        <source>Local Search Adapter (found by)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;IP&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is not located in the same subnet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name, Device Address, Profibus Address, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address, Subnet Mask, ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup / Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Article Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC-Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profibus Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP-Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateForm</name>
    <message>
        <source>Source file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HostKeyQuestion</name>
    <message>
        <source>Host Key Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit %1 offered another host key than the one known for it.

Known key: %2
Offered key: %3

Known keys are kept in %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept New Key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkAddressRules</name>
    <message>
        <source>Configuration of IP addresses starting from 224.0.0.0 is not allowed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The provided device ip address (%1) is not valid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid subnet mask provided!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkConfigurationForm</name>
    <message>
        <source>IP Assignment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the qx5200_deviceconfigurator file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::BackupRestoreForm</name>
    <message>
        <source>QX5200 - Create Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no send file transfer functionality available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose name of backup file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QX5200 Backups (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting backup failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QX5200 - Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose backup file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore of backup failed to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: creating backup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: downloading file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Backup was successfully created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: restoring backup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Backup was successfully restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File transfer status: %1 of %2 bytes have been transfered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step (%1/%2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not restore backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup has been %1 successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::DetailsWidget</name>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#%1: %2 (MAC: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network configuration could not be fetched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device configuration changed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device configuration could not be changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::FirmwareUpdateForm</name>
    <message>
        <source>Send firmware update file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no send files functionality available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path to the update package is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting firmware update failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: running update (%1) ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware update seems to be timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware has been updated successfully.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::MainWindow</name>
    <message>
        <source>Searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP: %1
Name: %2
Address: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A job is still running on %1. Quit anyway? The program waits until the job has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::NetworkConfigurationForm</name>
    <message>
        <source>invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter subnet mask prefix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply subnet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator installation seems to be incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Device Configurator successfully updated. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
