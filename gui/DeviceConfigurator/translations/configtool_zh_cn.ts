<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BackupRestoreForm</name>
    <message>
        <source>Create Backup</source>
        <translation>创建备份</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>恢复备份</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChangeConfigletForm</name>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Profibus:</source>
        <translation>Profibus：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
</context>
<context>
    <name>DetailsWidget</name>
    <message>
        <source>Local Search Adapter (found by)</source>
        <translation>本地搜索适配器（发现途径）</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>网络接口：</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;网络接口&gt;</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>&lt;IP&gt;</source>
        <translation>&lt;IP&gt;</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;子网掩码&gt;</translation>
    </message>
    <message>
        <source>Device is not located in the same subnet!</source>
        <translation>单元不在同一子网中！</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>单元配置</translation>
    </message>
    <message>
        <source>Device Name, Device Address, Profibus Address, ...</source>
        <translation>单元名称、单元地址、Profibus 地址……</translation>
    </message>
    <message>
        <source>Network Configuration</source>
        <translation>网络配置</translation>
    </message>
    <message>
        <source>IP Address, Subnet Mask, ...</source>
        <translation>IP 地址、子网掩码……</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>Backup / Restore</source>
        <translation>备份 / 恢复</translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation>单元详细信息</translation>
    </message>
    <message>
        <source>Article Number:</source>
        <translation>物料编号：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>MAC-Address:</source>
        <translation>MAC 地址：</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Profibus Address:</source>
        <translation>Profibus 地址：</translation>
    </message>
    <message>
        <source>IP-Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>固件版本：</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateForm</name>
    <message>
        <source>Source file:</source>
        <translation>源文件：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Run Update</source>
        <translation>运行更新</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
</context>
<context>
    <name>HostKeyQuestion</name>
    <message>
        <source>Host Key Changed</source>
        <translation>主机密钥已更改</translation>
    </message>
    <message>
        <source>The unit %1 offered another host key than the one known for it.

Known key: %2
Offered key: %3

Known keys are kept in %4.</source>
        <translation>单元 %1 提供的主机密钥与已知密钥不同。

已知密钥：%2
提供的密钥：%3

已知密钥保存在 %4 中。</translation>
    </message>
    <message>
        <source>Accept New Key</source>
        <translation>接受新密钥</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Configurator</source>
        <translation>单元配置器</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
</context>
<context>
    <name>NetworkAddressRules</name>
    <message>
        <source>Configuration of IP addresses starting from 224.0.0.0 is not allowed!</source>
        <translation>不允许配置 224.0.0.0 及以上的 IP 地址！</translation>
    </message>
    <message>
        <source>The provided device ip address (%1) is not valid!</source>
        <translation>提供的单元 IP 地址（%1）无效！</translation>
    </message>
    <message>
        <source>Invalid subnet mask provided!</source>
        <translation>提供的子网掩码无效！</translation>
    </message>
</context>
<context>
    <name>NetworkConfigurationForm</name>
    <message>
        <source>IP Assignment:</source>
        <translation>IP 分配：</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静态</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>网关：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
</context>
<context>
    <name>UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator Update</source>
        <translation>维护程序更新</translation>
    </message>
    <message>
        <source>Please select the qx5200_deviceconfigurator file.</source>
        <translation>请选择 qx5200_deviceconfigurator 文件。</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>选择 ...</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>更新维护程序</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::BackupRestoreForm</name>
    <message>
        <source>QX5200 - Create Backup</source>
        <translation>QX5200 - 创建备份</translation>
    </message>
    <message>
        <source>There is no send file transfer functionality available.</source>
        <translation>没有可用的文件传输功能。</translation>
    </message>
    <message>
        <source>Choose name of backup file</source>
        <translation>选择备份文件名</translation>
    </message>
    <message>
        <source>QX5200 Backups (*%1)</source>
        <translation>QX5200 备份 (*%1)</translation>
    </message>
    <message>
        <source>Starting backup failed.</source>
        <translation>启动备份失败。</translation>
    </message>
    <message>
        <source>QX5200 - Restore Backup</source>
        <translation>QX5200 - 恢复备份</translation>
    </message>
    <message>
        <source>Choose backup file</source>
        <translation>选择备份文件</translation>
    </message>
    <message>
        <source>Restore of backup failed to start.</source>
        <translation>启动备份恢复失败。</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>状态：正在连接 %1 ...</translation>
    </message>
    <message>
        <source>Status: creating backup ...</source>
        <translation>状态：正在创建备份 ...</translation>
    </message>
    <message>
        <source>Status: downloading file ...</source>
        <translation>状态：正在下载文件 ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully created.</source>
        <translation>状态：备份已成功创建。</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>状态：正在上传文件 ...</translation>
    </message>
    <message>
        <source>Status: restoring backup ...</source>
        <translation>状态：正在恢复备份 ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully restored.</source>
        <translation>状态：备份已成功恢复。</translation>
    </message>
    <message>
        <source>File transfer status: %1 of %2 bytes have been transfered</source>
        <translation>文件传输状态：已传输 %1 / %2 字节</translation>
    </message>
    <message>
        <source>Step (%1/%2): %3</source>
        <translation>步骤（%1/%2）：%3</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>错误 %1：%2</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>恢复失败</translation>
    </message>
    <message>
        <source>Could not restore backup.</source>
        <translation>无法恢复备份。</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>备份失败</translation>
    </message>
    <message>
        <source>Could not create backup.</source>
        <translation>无法创建备份。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Backup has been %1 successfully.</source>
        <translation>备份已成功%1。</translation>
    </message>
    <message>
        <source>restored</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>created</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::DetailsWidget</name>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;子网掩码&gt;</translation>
    </message>
    <message>
        <source>#%1: %2 (MAC: %3)</source>
        <translation>#%1：%2（MAC：%3）</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;网络接口&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Network configuration could not be fetched.</source>
        <translation>无法获取网络配置。</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Device configuration changed successfully.</source>
        <translation>单元配置已成功更改。</translation>
    </message>
    <message>
        <source>Device configuration could not be changed.</source>
        <translation>无法更改单元配置。</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::FirmwareUpdateForm</name>
    <message>
        <source>Send firmware update file</source>
        <translation>发送固件更新文件</translation>
    </message>
    <message>
        <source>There is no send files functionality available.</source>
        <translation>没有可用的文件发送功能。</translation>
    </message>
    <message>
        <source>The path to the update package is not valid: %1</source>
        <translation>更新包路径无效：%1</translation>
    </message>
    <message>
        <source>Starting firmware update failed.</source>
        <translation>启动固件更新失败。</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>状态：正在连接 %1 ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>状态：正在准备更新 ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>状态：正在上传文件 ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>状态：正在运行更新 ...</translation>
    </message>
    <message>
        <source>Status: running update (%1) ...</source>
        <translation>状态：正在运行更新（%1）...</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>错误 %1：%2</translation>
    </message>
    <message>
        <source>Firmware update seems to be timed out.</source>
        <translation>固件更新似乎已超时。</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>固件更新失败</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>Firmware has been updated successfully.</source>
        <translation>固件已成功更新。</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::MainWindow</name>
    <message>
        <source>Searching</source>
        <translation>正在搜索</translation>
    </message>
    <message>
        <source>IP: %1
Name: %2
Address: %3</source>
        <translation>IP：%1
名称：%2
地址：%3</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>更新维护程序</translation>
    </message>
    <message>
        <source>A job is still running on %1. Quit anyway? The program waits until the job has ended.</source>
        <translation>%1 上仍有任务在运行。仍要退出吗？程序将等待任务结束。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::NetworkConfigurationForm</name>
    <message>
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Enter subnet mask prefix:</source>
        <translation>输入子网掩码前缀：</translation>
    </message>
    <message>
        <source>Apply subnet</source>
        <translation>应用子网</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator installation seems to be incomplete.</source>
        <translation>单元配置器的安装似乎不完整。</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>状态：正在连接 %1 ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>状态：正在准备更新 ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>状态：正在上传文件 ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>状态：正在运行更新 ...</translation>
    </message>
    <message>
        <source>Status: Device Configurator successfully updated. </source>
        <translation>状态：维护程序已成功更新。</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>错误 %1：%2</translation>
    </message>
</context>
</TS>
